// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/memory_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "memory/memory_file_name.h"
#include "memory/memory_write_command.h"
#include "platform/failure.h"
#include "platform/text_file.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using test::FileSizeLimit;
using test::ScratchDir;

// An empty slot as the file spells it: nine commas make ten fields, of which only the second and
// ninth hold a blank. With CR LF that is 13 bytes, hence 1300 for the 100 lines of a fresh table.
const std::string kEmptyLine = std::string(",") + " " + std::string(7, ',') + " " + "," + "\r\n";

// A complete record, with the two reserved fields left at their defaults. Its channel text is
// independent of the slot it is put in, so tests also store it in slots 0, 1 and 100.
MemoryRecord Channel05() {
  MemoryRecord r;
  r.split = "0";
  r.channel = "05";
  r.frequency = "00014025000";
  r.mode = "3";
  r.lockout = "0";
  r.toneEncode = "0";
  r.toneNumber = "01";
  r.notes = "DX window";
  return r;
}

// Cuts only at CR LF and leaves the pair on each piece, so comparing a piece checks its line end
// too. "a\r\nb" gives "a\r\n" and "b"; empty text gives no pieces.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end + 2 - at));
    at = end + 2;
  }
  return lines;
}

// Records read from the data, the slots handed on while loading, and those
// of them whose record makes a whole memory-write command.
struct Loaded {
  MemoryTable table;
  std::vector<int> handed_on;
  std::vector<int> sendable;
};

// Works on a copy of the given table, so a test can prefill slots and see which ones loading
// replaces. The callback runs once for each record taken, which makes the size of handed_on the
// number of records read.
Loaded Load(std::string_view data, const MemoryTable& before = {}) {
  Loaded loaded{before, {}, {}};
  LoadMemoryRecords(data, loaded.table, [&](int slot, const MemoryFileRecord& record) {
    loaded.handed_on.push_back(slot);
    if (CarriesItsCommand(record)) loaded.sendable.push_back(slot);
  });
  return loaded;
}

TEST(MemoryFileText, AFreshTableIs100EmptyLinesOf13Bytes) {
  const std::string text = MemoryFileText(MemoryTable{});
  EXPECT_EQ(text.size(), 1300u);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 100u);
  for (const std::string& line : lines) EXPECT_EQ(line, kEmptyLine);
}

TEST(MemoryFileText, ChannelFiveStandsOnLineSixAndSlot100IsNeverWritten) {
  MemoryTable table;
  table[5] = Channel05();
  // Slot 100 is filled on purpose: were it written, the file would have 101 lines.
  table[100] = Channel05();
  const std::vector<std::string> lines = Lines(MemoryFileText(table));
  ASSERT_EQ(lines.size(), 100u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(lines[i], i == 5 ? "0, ,05,00014025000,3,0,0,01, ,DX window\r\n" : kEmptyLine) << i;
}

TEST(MemoryFileLine, ReservedFieldsAreAlwaysOneBlank) {
  // A value that is too long and one that is empty must both come out as a single blank.
  MemoryRecord r = Channel05();
  r.reserved2 = "xyz";
  r.reserved9 = "";
  EXPECT_EQ(MemoryFileLine(r), "0, ,05,00014025000,3,0,0,01, ,DX window\r\n");
}

// Each harmful character is replaced by exactly one other, so the text keeps its length: comma,
// CR, LF and 1Ah become blanks. A quote becomes an apostrophe only when nothing but blanks or tabs
// stands before it, because there it would open a quoted field on reading; later quotes stay.
TEST(MemoryFileLine, NoFieldCanSplitOrEndTheLine) {
  struct Note {
    std::string stored, written;
  };
  const Note cases[] = {
      {"\"quoted\" note", "'quoted\" note"},
      {"  \"after blanks", "  'after blanks"},
      {"\t \"after a tab", "\t 'after a tab"},
      {"a \"quote\" inside", "a \"quote\" inside"},
      {"a, b", "a  b"},
      {"two\r\nlines", "two  lines"},
      {"end\x1Amark", "end mark"},
  };
  for (const Note& c : cases) {
    MemoryRecord r = Channel05();
    r.notes = c.stored;
    EXPECT_EQ(MemoryFileLine(r), "0, ,05,00014025000,3,0,0,01, ," + c.written + "\r\n") << c.stored;
  }
}

TEST(WriteMemoryFile, ReadsBackAsStoredButForReservedFieldsAndBlanksAroundNotes) {
  ScratchDir dir;
  MemoryTable table;
  table[5] = Channel05();
  table[7] = Channel05();
  table[7].channel = "07";
  table[7].notes = "   both ends  ";
  table[8] = Channel05();
  table[8].channel = "08";
  table[8].notes = "    ";
  table[9] = Channel05();
  table[9].channel = "09";
  table[9].notes = "\"Quoted\" start, and a comma";
  table[10] = Channel05();
  table[10].channel = "10";
  table[10].reserved2 = "r2";
  table[10].reserved9 = "r9";
  table[99] = Channel05();
  table[99].channel = "99";
  table[99].notes = std::string(70, 'n');
  WriteMemoryFile(table, dir.Path("test.str"));
  EXPECT_EQ(Lines(dir.Read("test.str")).size(), 100u);

  const Loaded loaded = Load(dir.Read("test.str"));
  ASSERT_EQ(loaded.handed_on.size(), 100u);
  // The 94 slots left empty count as sendable too: a line of empty fields is a whole record, not
  // one cut short.
  EXPECT_EQ(loaded.sendable, loaded.handed_on);
  // What the trip through the file changes: blanks around a note are trimmed, a leading quote
  // turns into an apostrophe, a comma into a blank, and reserved text is dropped. The 70-character
  // note in slot 99 must come back uncut.
  MemoryTable expected = table;
  expected[7].notes = "both ends";
  expected[8].notes = "";
  expected[9].notes = "'Quoted\" start  and a comma";
  expected[10].reserved2 = expected[10].reserved9 = "";
  for (int slot = 0; slot < kMemorySlots; ++slot) {
    EXPECT_EQ(MemoryFileLine(loaded.table[slot]), MemoryFileLine(expected[slot])) << slot;
    // Notes are compared raw as well, since the line form itself replaces commas and leading
    // quotes and would hide such a difference.
    EXPECT_EQ(loaded.table[slot].notes, expected[slot].notes) << slot;
  }
}

// The reader skips a byte-order mark at the start of a file; a first field
// that begins with those bytes must still read back whole.
TEST(MemoryFileText, AFirstFieldThatLooksLikeAByteOrderMarkReadsBackWhole) {
  MemoryTable table;
  table[0] = Channel05();
  // The literal is in two parts because a hex escape takes in every hex digit that follows;
  // written together, the 1 would become part of the last escape.
  table[0].split =
      "\xEF\xBB\xBF"
      "1";
  const Loaded loaded = Load(MemoryFileText(table));
  ASSERT_EQ(loaded.handed_on.size(), 100u);
  EXPECT_EQ(loaded.table[0].split,
            "\xEF\xBB\xBF"
            "1");
  EXPECT_EQ(loaded.table[0].channel, "05");
}

TEST(WriteMemoryFile, AFailedWriteKeepsTheOldFile) {
  ScratchDir dir;
  MemoryTable old_table;
  old_table[5] = Channel05();
  WriteMemoryFile(old_table, dir.Path("keep.str"));
  const std::string old_bytes = dir.Read("keep.str");
  MemoryTable new_table;
  for (MemoryRecord& r : new_table) r = Channel05();
  try {
    // The old file is written before the limit applies. The new one needs 100 lines of 41 bytes,
    // 4100 in all, so it cannot fit in 1000. The limit object lives in the try block and is gone
    // before the checks below read the directory.
    const FileSizeLimit limit(1000);
    WriteMemoryFile(new_table, dir.Path("keep.str"));
    ADD_FAILURE() << "the write went through";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::DiskFull);
  }
  EXPECT_EQ(dir.Read("keep.str"), old_bytes);
  // The failed attempt must not leave a partial or temporary file beside the old one either.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"keep.str"});
}

// Each line is one record: a line cut short, a stray quote, an empty line
// or a note with commas never moves a field of another line.
TEST(LoadMemoryRecords, EachLineIsOneRecord) {
  const std::string ch05 = "0, ,05,00014025000,3,0,0,01, ,DX window";
  const std::string ch06 = "1, ,06,00007050000,2,1,1,38, ,second";
  const struct {
    std::string_view what;
    std::string data;
    // One entry for each record expected, in slot order. In the first case the line "3,0,0,01,
    // ,first" is a record of its own: its third field makes the channel "0", and with six fields
    // it never reaches the tenth, so its note is empty.
    std::vector<std::string> channels, notes;
    // A record is sendable once its line reaches the eighth field, the tone number: eight fields
    // pass, seven do not. The line "," passes although it is short, because all its fields are
    // empty.
    std::vector<int> sendable;
  } cases[] = {
      {"one record on two lines is two cut short",
       "0, ,05,00014025000\r\n3,0,0,01, ,first\r\n" + ch06 + "\r\n",
       {"05", "0", "06"},
       {"", "", "second"},
       {2}},
      {"fields past the tenth stay in the notes",
       ch05 + ",0, ,07\r\n" + ch06 + "\r\n",
       {"05", "06"},
       {"DX window,0, ,07", "second"},
       {0, 1}},
      {"a note opened by a quote and never closed",
       "0, ,05,00014025000,3,0,0,01, ,\"DX, window\r\n" + ch06 + "\r\n",
       {"05", "06"},
       {"\"DX, window", "second"},
       {0, 1}},
      {"a note that is one quoted text",
       "0, ,05,00014025000,3,0,0,01, ,\"DX, window\"\r\n" + ch06,
       {"05", "06"},
       {"DX, window", "second"},
       {0, 1}},
      {"empty lines, blanks and CR CR LF",
       ch05 + "\r\r\n\r\n   \r\n\0\0\r\n" + ch06 + "\r\r\n",
       {"05", "06"},
       {"DX window", "second"},
       {0, 1}},
      {"a byte-order mark",
       "\xEF\xBB\xBF" + ch05 + "\r\n" + ch06 + "\r\n",
       {"05", "06"},
       {"DX window", "second"},
       {0, 1}},
      {"a line of the eight fields of the command",
       "0, ,05,00014025000,3,0,0,01\r\n" + ch06,
       {"05", "06"},
       {"", "second"},
       {0, 1}},
      {"a line without its channel's tone",
       "0, ,05,00014025000,3,0,0\r\n" + ch06,
       {"05", "06"},
       {"", "second"},
       {1}},
      {"an empty slot cut short is still an empty slot",
       ",\r\n" + ch06,
       {"", "06"},
       {"", "second"},
       {0, 1}},
  };
  for (const auto& c : cases) {
    const Loaded loaded = Load(c.data);
    // A wrong count ends the whole test here, since the slot by slot checks would then compare
    // records that do not belong together.
    ASSERT_EQ(loaded.handed_on.size(), c.channels.size()) << c.what;
    for (std::size_t slot = 0; slot < c.channels.size(); ++slot) {
      EXPECT_EQ(loaded.table[slot].channel, c.channels[slot]) << c.what << ", slot " << slot;
      EXPECT_EQ(loaded.table[slot].notes, c.notes[slot]) << c.what << ", slot " << slot;
    }
    EXPECT_EQ(loaded.sendable, c.sendable) << c.what;
  }
}

// A 1Ah ends the data only where nothing but filler follows, as in the
// logbook: records after one are read.
TEST(LoadMemoryRecords, TheLastLineNeedsNoLineEndAndA1AhEndsTheDataOnlyAtTheEnd) {
  const Loaded unended = Load("0, ,05,00014025000,3,0,0,01, ,DX window");
  EXPECT_EQ(unended.handed_on, std::vector<int>{0});
  EXPECT_EQ(unended.table[0].notes, "DX window");

  // The 1Ah lands at the front of the second record's first field, so the channel, the third
  // field, is still read as 05.
  const Loaded marked = Load(MemoryFileLine(Channel05()) + "\x1A" + MemoryFileLine(Channel05()));
  EXPECT_EQ(marked.handed_on, (std::vector<int>{0, 1}));
  EXPECT_EQ(marked.table[1].channel, "05");

  // After this 1Ah come only line ends, a tab and a blank, so no second record is handed on and
  // slot 1 keeps its default.
  const Loaded ended = Load(MemoryFileLine(Channel05()) + "\x1A\r\n\t \r\n");
  EXPECT_EQ(ended.handed_on, std::vector<int>{0});
  EXPECT_EQ(ended.table[1].channel, "");
}

// Files saved by DOS and Unix editors, or by both in turn.
TEST(LoadMemoryRecords, UnixDosAndMixedLineEndsReadIntoTheSameTable) {
  MemoryTable table;
  table[5] = Channel05();
  table[6] = Channel05();
  table[6].channel = "06";
  table[6].notes = "";
  const std::string dos = MemoryFileText(table);
  std::string unix_ends, mixed;
  int line = 0;
  for (const std::string& l : Lines(dos)) {
    // Lines leaves CR LF on each piece, so the last two bytes are cut before another line end is
    // added.
    const std::string bare = l.substr(0, l.size() - 2);
    unix_ends += bare + "\n";
    mixed += bare + (line++ % 3 == 0 ? "\r\n" : line % 3 == 0 ? "\r" : "\n");
  }
  const Loaded expected = Load(dos);
  ASSERT_EQ(expected.handed_on.size(), 100u);
  EXPECT_EQ(expected.table[5].notes, "DX window");
  for (const std::string& data : {unix_ends, mixed}) {
    const Loaded loaded = Load(data);
    EXPECT_EQ(loaded.handed_on, expected.handed_on);
    for (int slot = 0; slot < kMemorySlots; ++slot) {
      EXPECT_EQ(loaded.table[slot], expected.table[slot]) << "slot " << slot;
      // Compared with the table the text was made from, not with another reading, so an error
      // common to all three readings would show.
      EXPECT_EQ(MemoryWriteCommand(loaded.table[slot]), MemoryWriteCommand(table[slot]));
    }
  }
}

TEST(LoadMemoryRecords, AnEmptyFileLoadsNothingAndLeavesTheTable) {
  MemoryTable before;
  before[3] = Channel05();
  const Loaded loaded = Load("", before);
  EXPECT_TRUE(loaded.handed_on.empty());
  EXPECT_EQ(loaded.table[3].notes, "DX window");
}

TEST(LoadMemoryRecords, RecordsPastTheLastSlotAreNotRead) {
  std::string data;
  for (int i = 0; i < 150; ++i)
    data += "0, ," + std::to_string(i) + ",00014025000,3,0,0,01, ,n\r\n";
  const Loaded loaded = Load(data);
  // The slot comes from the position in the file, and reading stops after slot 100. Slot 100 can
  // therefore be filled from a file, although MemoryFileText writes only slots 0 to 99.
  ASSERT_EQ(loaded.handed_on.size(), 101u);
  EXPECT_EQ(loaded.handed_on.back(), 100);
  EXPECT_EQ(loaded.table[100].channel, "100");
}

TEST(LoadMemoryRecords, ALastRecordCutShortKeepsItsFieldsAndIsNotSent) {
  MemoryTable before;
  // Fills the slot that the short second line will land in, to show that loading replaces the
  // whole record: mode and notes, which the line does not reach, end up empty instead of keeping
  // these values.
  before[1] = Channel05();
  const Loaded loaded = Load(MemoryFileLine(Channel05()) + "1, ,06,00007050000", before);
  EXPECT_EQ(loaded.handed_on, (std::vector<int>{0, 1}));
  EXPECT_EQ(loaded.sendable, std::vector<int>{0});
  EXPECT_EQ(loaded.table[1].split, "1");
  EXPECT_EQ(loaded.table[1].channel, "06");
  EXPECT_EQ(loaded.table[1].frequency, "00007050000");
  EXPECT_EQ(loaded.table[1].mode, "");
  EXPECT_EQ(loaded.table[1].notes, "") << "nothing of the slot's earlier record is left";
}

TEST(ReadMemoryFile, MissingOddAndOversizedFiles) {
  ScratchDir dir;
  // One byte more than the limit, the smallest size that must be refused.
  dir.Write("big.str", std::string(kFileReadLimit + 1, ' '));
  // Only a missing file has a kind of its own; a directory given as the path and a file that is
  // too large both count as Other.
  const std::pair<std::string, FailureKind> cases[] = {
      {dir.Path("none.str"), FailureKind::FileNotFound},
      {dir.path(), FailureKind::Other},
      {dir.Path("big.str"), FailureKind::Other},
  };
  for (const auto& [path, kind] : cases) {
    try {
      ReadMemoryFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), kind) << path;
    }
  }
}

TEST(MemoryWriteCommand, PlainConcatenationOfTheFields) {
  // MW, split 0, a blank, channel 05, the eleven frequency digits, 3, 0, 0, tone 01, a blank and
  // the semicolon: 24 characters.
  EXPECT_EQ(MemoryWriteCommand(Channel05()), "MW0 050001402500030001 ;");
  EXPECT_EQ(MemoryWriteCommand(Channel05()).size(), 24u);
  // The two blanks stand for the reserved fields, which are sent even when every other field is
  // empty.
  EXPECT_EQ(MemoryWriteCommand(MemoryRecord{}), "MW  ;");
  MemoryRecord partial = Channel05();
  // A short field is not padded, so 05, 140, 3, 0, 0 and 01 simply run together and the command
  // gets shorter.
  partial.frequency = "140";
  partial.notes = "not sent";
  EXPECT_EQ(MemoryWriteCommand(partial), "MW0 0514030001 ;");
}

// Quoted fields of an odd file can carry any byte; none below 20h may reach
// the radio, where it would break the command's framing.
TEST(MemoryWriteCommand, ControlBytesFromAFileGoOutAsBlanks) {
  const Loaded loaded = Load(
      "\"0\x02\", ,\"0\x03"
      "5\",\"0001402\t000\",\"\x01\",\"\x1f\",0,\"0\x1b\", ,note\r\n");
  ASSERT_EQ(loaded.handed_on, std::vector<int>{0});
  const std::string command = MemoryWriteCommand(loaded.table[0]);
  // Each control byte turns into one blank instead of being removed: the channel "0\x035" goes out
  // as "0 5", and the frequency keeps its eleven characters.
  EXPECT_EQ(command, "MW0  0 50001402 000  00  ;");
  // The cast matters where char is signed: a byte of 80h or more would otherwise be negative and
  // fail the comparison.
  for (const char c : command) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << command;
}

// A ";" in a field would end the memory write early and hand the rest of the
// line to the radio as a command of its own.
TEST(MemoryWriteCommand, ASemicolonFromAFileCannotEndTheCommand) {
  const Loaded loaded = Load("0, ,05,\"0001402;FA\",3,0,0,01, ,note\r\n");
  ASSERT_EQ(loaded.handed_on, std::vector<int>{0});
  const std::string command = MemoryWriteCommand(loaded.table[0]);
  EXPECT_EQ(command, "MW0 050001402 FA30001 ;");
  // The first semicolon found is the last character, so there is no other in the command.
  EXPECT_EQ(command.find(';'), command.size() - 1) << command;
}

TEST(MemoryFileName, FirstEightCharactersAndStr) {
  struct Name {
    std::string_view typed, file;
    bool refused;
  };
  // The name is the first eight characters typed plus .str, and refusal looks at those eight only:
  // the dot in "abcdefgh.str" is cut off, the one in "abc.str" is not. A dot or a NUL is refused,
  // while a slash and shell characters pass. MemoryFileName still builds a name for refused input,
  // so callers have to ask MemoryFileNameRefused separately. The NUL case gives its lengths
  // because a plain literal would end at the NUL.
  const Name cases[] = {
      {"dxlist", "dxlist.str", false},
      {"", ".str", false},
      {"longername", "longerna.str", false},
      {"abcdefgh.str", "abcdefgh.str", false},  // the dot lies beyond the cut
      {"abc.str", "abc.str.str", true},
      {"a.b", "a.b.str", true},
      {"../x", "../x.str", true},
      {"sub/list", "sub/list.str", false},
      {"$(id);x", "$(id);x.str", false},
      {std::string_view("a\0b", 3), std::string_view("a\0b.str", 7), true},
  };
  for (const Name& c : cases) {
    EXPECT_EQ(MemoryFileName(c.typed), c.file) << c.typed;
    EXPECT_EQ(MemoryFileNameRefused(c.typed), c.refused) << c.typed;
  }
}

TEST(MemoryFileName, ADirectoryTypedIsHonouredAndNothingIsInterpreted) {
  ScratchDir dir;
  const std::string sub = dir.Path("s");
  // The directory has to exist before the write; a name in a missing directory is a write error.
  ASSERT_EQ(mkdir(sub.c_str(), 0777), 0);
  // The directory part counts towards the eight characters. This name is exactly eight long, so
  // nothing of it is cut.
  WriteMemoryFile(MemoryTable{}, dir.path() + "/" + MemoryFileName("s/$(x);`"));
  EXPECT_EQ(dir.Read("s/$(x);`.str").size(), 1300u);
}

}  // namespace
}  // namespace halverin
