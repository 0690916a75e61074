// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/record_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "memory/memory_file.h"
#include "support/file_size_limit.h"
#include "support/screen_expect.h"
#include "utilities_scenario.h"

namespace halverin::test {
namespace {

const std::string kCreatePrompt =
    " ENTER MEMORY CHANNEL # (enter 2 digits  <S> to save  <ESC> to abort) ?";
const std::string kModifyPrompt =
    " MODIFY MEMORY CHANNEL # (enter 2 digits  <S> to save  <ESC> to abort) ?";
const std::string kLockout = " MEMORY CHANNEL LOCKOUT     (0)   No    (1)   Yes   ?";
const std::string kNotePrompt = " NOTES (70 chars max):  ";

// The keys of one whole record: channel digits, frequency and Enter, mode,
// lockout, note and Enter.
Keys RecordKeys(std::string_view channel, std::string_view frequency, char mode, char lockout,
                std::string_view note) {
  return Chars(channel) + Chars(std::string(frequency) + "\r") +
         Keys{Key(1, mode), Key(1, lockout)} + Chars(std::string(note) + "\r");
}

// The create action on a file of this name, up to its editor's first prompt.
void StartCreate(Utilities& u, std::string_view name) { u.Typed("2" + std::string(name) + "\ry"); }

std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

MemoryTable ReadBack(const std::string& text) {
  MemoryTable table;
  EXPECT_EQ(LoadMemoryRecords(text, table, {}), 100);
  return table;
}

TEST(RecordEditor, AWholeRecordStepByStep) {
  Utilities u;
  StartCreate(u, "new");
  u.Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kCreatePrompt, 15, 3}));
    EXPECT_TRUE(Painted(u.s.screen, 2, 1, 2, 80, 3));
    EXPECT_EQ(u.s.beeper.beeps, 8) << "name, accept, and two before and after the prompt";
  });
  u.Keys({"x", Fn(1), "0"}).Then([&] {
    EXPECT_EQ(u.s.Text(2, 1, 80), kCreatePrompt + std::string(80 - kCreatePrompt.size(), ' '))
        << "the digit is not echoed";
  });
  u.Typed("7").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 2, "ENTER FREQUENCY (use one decimal pt) :", 15, 3}));
    EXPECT_EQ(u.p.state.memory[7].channel, "07");
  });
  u.Typed("14.195\r9").Typed("2").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kLockout, 15, 3}));
    EXPECT_EQ(u.s.beeper.beeps, 13);
  });
  u.Keys({"5", "y", kEsc, "1"}).Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kNotePrompt, 15, 3}));
    EXPECT_EQ(u.s.beeper.beeps, 15);
  });
  u.Typed("hello\r").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {11, 3, " 14.19500 ", 11, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {11, 13, "USB", 12, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kCreatePrompt, 15, 3})) << "the next record";
    EXPECT_EQ(u.p.state.frame.PendingCommand, "");
  });
  u.Typed("S");
  EXPECT_TRUE(u.Run());
  const std::vector<std::string> lines = FileLines(u.cwd.dir.Read("new.str"));
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[7], "0, ,07,00014195000,2,1,0,01, ,hello");
  EXPECT_EQ(lines[6], ", ,,,,,,, ,");
  EXPECT_TRUE(u.s.port.writes.empty()) << "the editor sends nothing";
  EXPECT_TRUE(OnMainScreen(u.s));
}

// The channel and lockout questions throw away what was typed before them;
// the frequency entry and the mode question take it.
TEST(RecordEditor, KeysTypedAheadAreDroppedOnlyAtTheChannelAndLockoutQuestions) {
  Utilities u;
  const auto type_ahead = [&u](const Keys& keys) {
    u.Then([&u, keys] { u.s.keyboard.typed.assign(keys.begin(), keys.end()); });
  };
  u.Typed("2new\r");
  type_ahead({"y", "1", "2"});  // behind the accept key: dropped by the channel prompt
  u.Typed("0");
  type_ahead(Chars("714.195\r"));  // the second digit, then the frequency
  type_ahead({"3", "1"});          // the mode, then a lockout dropped
  u.Typed("0").Typed("n\r").Then([&] { EXPECT_EQ(u.s.Text(11, 3, 13), " 14.19500 CW "); });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_TRUE(u.s.wait.script.empty());
  const MemoryRecord expected{"0", "", "07", "00014195000", "3", "0", "0", "01", "", "n"};
  EXPECT_EQ(MemoryFileLine(u.p.state.memory[7]), MemoryFileLine(expected));
  EXPECT_EQ(u.p.state.memory[12].channel, "");
}

struct PlaceCase {
  const char* channel;
  int row, col;
};

class RecordPlaces : public testing::TestWithParam<PlaceCase> {};

// The second digit completes the number: no Enter.
TEST_P(RecordPlaces, TheRecordIsShownAtItsChannel) {
  const PlaceCase& c = GetParam();
  Utilities u;
  StartCreate(u, "new");
  u.Keys(RecordKeys(c.channel, "3.5", '3', '0', "")).Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {c.row, c.col, "  3.50000 ", 11, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {c.row, c.col + 10, "CW ", 12, 0}));
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.memory[std::stoi(c.channel)].frequency, "00003500000");
}

INSTANTIATE_TEST_SUITE_P(Channels, RecordPlaces,
                         testing::Values(PlaceCase{"07", 11, 3}, PlaceCase{"45", 9, 35},
                                         PlaceCase{"00", 4, 3}, PlaceCase{"99", 23, 65}),
                         [](const testing::TestParamInfo<PlaceCase>& param_info) {
                           return std::string("Channel") + param_info.param.channel;
                         });

// S with one digit typed saves; the digit is forgotten, also by the next
// start of the editor. The table is written as it stands.
TEST(RecordEditor, ADigitBeforeSIsDropped) {
  Utilities u;
  u.p.state.memory[20].channel = "20";
  u.p.state.memory[20].frequency = "00021300000";
  StartCreate(u, "new");
  u.Typed("3S");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.cwd.dir.Read("new.str"), MemoryFileText(u.p.state.memory));
  EXPECT_EQ(FileLines(u.cwd.dir.Read("new.str"))[20], ", ,20,00021300000,,,,, ,");
  StartCreate(u, "new");
  u.Keys(RecordKeys("45", "7.05", '1', '0', "")).Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.memory[45].channel, "45");
  EXPECT_EQ(u.p.state.memory[34].channel, "");
  EXPECT_EQ(u.p.state.memory[35].channel, "");
}

TEST(RecordEditor, EscWithADigitTypedWritesNothing) {
  Utilities u;
  StartCreate(u, "new");
  u.Typed("4").Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_TRUE(u.cwd.dir.Entries().empty());
  EXPECT_EQ(u.p.state.memory[4].channel, "");
  EXPECT_TRUE(OnMainScreen(u.s));
}

// The slot keeps nothing of what it held: split and tone are off again, the
// reserved fields empty, and a second entry of the channel wins.
TEST(RecordEditor, AChannelEnteredAgainKeepsOnlyTheLastEntry) {
  Utilities u;
  u.p.state.memory[12] =
      MemoryRecord{"1", "x", "12", "00050125000", "4", "1", "1", "38", "y", "loaded"};
  StartCreate(u, "new");
  u.Keys(RecordKeys("12", "14.195", '2', '1', "first")).Then([&] {
    const MemoryRecord& r = u.p.state.memory[12];
    EXPECT_EQ(r.split, "0");
    EXPECT_EQ(r.toneEncode, "0");
    EXPECT_EQ(r.toneNumber, "01");
    EXPECT_EQ(r.reserved2, "");
    EXPECT_EQ(r.reserved9, "");
    EXPECT_EQ(r.notes, "first");
    EXPECT_EQ(u.s.Text(16, 3, 13), " 14.19500 USB");
  });
  u.Keys(RecordKeys("12", "7.05", '1', '0', "")).Then([&] {
    EXPECT_EQ(u.s.Text(16, 3, 13), "  7.05000 LSB");
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
  const MemoryRecord expected{"0", "", "12", "00007050000", "1", "0", "0", "01", "", ""};
  EXPECT_EQ(MemoryFileLine(u.p.state.memory[12]), MemoryFileLine(expected));
  EXPECT_EQ(u.p.state.memory[12].notes, "");
}

struct FrequencyCase {
  const char* name;
  std::string typed;
  std::string frequency;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << c.name; }

class KeyedFrequencies : public testing::TestWithParam<FrequencyCase> {};

// A text that gives no frequency takes the radio's last reported one; the
// mode question follows either way.
TEST_P(KeyedFrequencies, TheRecordsFrequencyField) {
  Utilities u;
  u.p.state.radio.FreqDigits = "2109500";
  StartCreate(u, "new");
  u.Keys(RecordKeys("30", GetParam().typed, '5', '0', "")).Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.memory[30].frequency, GetParam().frequency);
  EXPECT_EQ(u.p.state.memory[30].mode, "5");
}

INSTANTIATE_TEST_SUITE_P(Typed, KeyedFrequencies,
                         testing::Values(FrequencyCase{"Typed", "14.195", "00014195000"},
                                         FrequencyCase{"TenHertz", "7.05001", "00007050010"},
                                         FrequencyCase{"EnterAlone", "", "00021095000"},
                                         FrequencyCase{"TooHigh", "100", "00021095000"},
                                         FrequencyCase{"TooLow", ".05", "00021095000"}),
                         [](const testing::TestParamInfo<FrequencyCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

struct NoteCase {
  const char* name;
  std::string typed;
  std::string stored;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class Notes : public testing::TestWithParam<NoteCase> {};

// The note is stored cut and with blanks for commas, so the file's line keeps
// its ten fields and the next slot reads back where it belongs.
TEST_P(Notes, StoredAsTheFileCanKeepIt) {
  const NoteCase& c = GetParam();
  Utilities u;
  StartCreate(u, "new");
  u.Keys(RecordKeys("12", "14.195", '2', '0', c.typed)).Typed("S");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.memory[12].notes, c.stored);
  const std::string text = u.cwd.dir.Read("new.str");
  const std::string line = FileLines(text)[12];
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 9) << line;
  const MemoryTable back = ReadBack(text);
  EXPECT_EQ(back[12].mode, "2");
  EXPECT_EQ(back[13].channel, "") << "the next slot is not shifted";
}

const std::string k80 =
    "1234567890abcdefghij1234567890abcdefghij1234567890abcdefghij1234567890ABCDEFGHIJ";

INSTANTIATE_TEST_SUITE_P(
    Typed, Notes,
    testing::Values(NoteCase{"Plain", "DX window", "DX window"}, NoteCase{"Empty", "", ""},
                    NoteCase{"EightyCutToSeventy", k80, k80.substr(0, 70)},
                    NoteCase{"CommasToBlanks", "a,b,,c,", "a b  c "},
                    NoteCase{"CommaPastSeventyGoesWithTheCut", std::string(70, 'n') + ",x",
                             std::string(70, 'n')},
                    NoteCase{"LeadingQuote", "\"DX\" window, 5 up", "\"DX\" window  5 up"}),
    [](const testing::TestParamInfo<NoteCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A note longer than row 2 runs on over the grid while it is typed; after
// it the grid and its records stand as before.
TEST(RecordEditor, ALongNoteLeavesTheGridWhole) {
  Utilities u;
  StartCreate(u, "new");
  u.Keys(RecordKeys("20", "3.5", '3', '0', "first"));
  u.Keys(RecordKeys("07", "14.195", '2', '0', std::string(200, 'n'))).Then([&] {
    EXPECT_EQ(u.s.Text(3, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(Painted(u.s.screen, 3, 1, 5, 80, 0));
    EXPECT_TRUE(Shows(u.s.screen, {4, 1, "00", 14, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {5, 1, "01", 14, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {4, 16, " 20", 14, 0}))
        << "the record starts on the label's last blank";
    EXPECT_TRUE(Shows(u.s.screen, {4, 19, "  3.50000 ", 11, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {4, 29, "CW ", 12, 0}));
    EXPECT_EQ(u.s.Text(4, 3, 13), std::string(13, ' '));
    EXPECT_EQ(u.s.Text(4, 36, 45),
              std::string(45, ' ').replace(11, 4, " 60 ").replace(26, 4, " 80 "));
    EXPECT_EQ(u.s.Text(11, 3, 13), " 14.19500 USB");
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.memory[7].notes, std::string(70, 'n'));
}

// A note that wraps over the grid puts back only what the rows showed: a
// record in the table that this grid never showed (loaded earlier in the
// run) stays unshown, and the record just entered is shown.
TEST(RecordEditor, ALongNoteRepairsOnlyWhatItCovered) {
  Utilities u;
  u.p.state.memory[41] = MemoryRecord{"0", "", "41", "00007050000", "1", "0", "0", "01", "", "old"};
  StartCreate(u, "new");
  TextScreen before;
  u.Then([&] { before = u.s.screen; });
  u.Keys(RecordKeys("07", "14.195", '2', '0', std::string(250, 'n'))).Then([&] {
    EXPECT_EQ(u.s.Text(5, 35, 13), std::string(13, ' ')) << "channel 41 was never shown";
    for (int row = 3; row <= 25; ++row) {
      if (row == 11) continue;
      EXPECT_EQ(u.s.Text(row, 1, 80), before.Text(row, 1, 80)) << "row " << row;
    }
    EXPECT_EQ(u.s.Text(11, 3, 13), " 14.19500 USB");
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
}

// A loaded record stays as the file gave it until its channel is entered;
// S writes the table back under the loaded name, Esc writes nothing.
TEST(ModifyMemoryFile, LoadedRecordsStayUntilEntered) {
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "S" : "Esc");
    Utilities u;
    MemoryTable table;
    table[5] = MemoryRecord{"1", "", "05", "00014025000", "3", "1", "1", "08", "", "split"};
    const std::string old_text = MemoryFileText(table);
    u.cwd.dir.Write("chans.str", old_text);
    u.Typed("3chans\ryx").Then([&] {
      EXPECT_TRUE(Shows(u.s.screen, {2, 1, kModifyPrompt, 15, 3}));
    });
    u.Keys(RecordKeys("07", "7.05", '1', '0', "new"));
    u.Keys({save ? Key("s") : kEsc});
    EXPECT_TRUE(u.Run());
    EXPECT_EQ(MemoryFileLine(u.p.state.memory[5]), MemoryFileLine(table[5]));
    EXPECT_EQ(u.p.state.memory[7].notes, "new") << "kept for the rest of the run";
    const std::vector<std::string> lines = FileLines(u.cwd.dir.Read("chans.str"));
    EXPECT_EQ(lines[5], "1, ,05,00014025000,3,1,1,08, ,split");
    EXPECT_EQ(lines[7], save ? "0, ,07,00007050000,1,0,0,01, ,new" : ", ,,,,,,, ,");
    EXPECT_EQ(u.cwd.dir.Entries(), std::vector<std::string>{"chans.str"});
  }
}

// A full disk: the write error, Esc, the menu again; the old file is kept
// whole and the table keeps the edit.
TEST(RecordEditor, AFullDiskWhileSavingKeepsTheOldFile) {
  Utilities u;
  MemoryTable table;
  table[5] = MemoryRecord{"0", "", "05", "00014025000", "3", "0", "0", "01", "", "old"};
  const std::string old_text = MemoryFileText(table);
  u.cwd.dir.Write("keep.str", old_text);
  std::optional<FileSizeLimit> full_disk;
  u.Typed("3keep\ryx").Keys(RecordKeys("07", "7.05", '1', '0', std::string(70, 'n')));
  u.Then([&] { full_disk.emplace(1000); });
  u.Typed("S").Then([&] {
    full_disk.reset();
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, " WRITE ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
  });
  u.Keys({"s", "\r"}).Then([&] {
    EXPECT_EQ(u.s.Text(2, 1, 12), " WRITE ERROR") << "only Esc goes on";
  });
  u.Keys({kEsc}).Then([&] {
    EXPECT_TRUE(Painted(u.s.screen, 2, 1, 2, 80, 3));
    EXPECT_EQ(u.s.Text(18, 28, 20), "(1) Load Memory File");
    EXPECT_EQ(u.p.state.radio.ParserOff, "1");
    EXPECT_FALSE(u.p.state.database.FileNameAbandoned);
  });
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.cwd.dir.Read("keep.str"), old_text);
  EXPECT_EQ(u.cwd.dir.Entries(), std::vector<std::string>{"keep.str"});
  EXPECT_EQ(u.p.state.memory[7].channel, "07");
  EXPECT_TRUE(OnMainScreen(u.s));
}

// A name that cannot be written (no such directory) is not a silent loss:
// the write error and the menu, as for a full disk.
TEST(RecordEditor, ANameThatCannotBeWrittenIsAWriteError) {
  Utilities u;
  u.Typed("2nodir/x\ry").Keys(RecordKeys("07", "7.05", '1', '0', "")).Typed("S").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, " WRITE ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
  });
  u.Keys({kEsc}).Then([&] { EXPECT_EQ(u.s.Text(18, 28, 20), "(1) Load Memory File"); });
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  EXPECT_TRUE(u.cwd.dir.Entries().empty());
}

}  // namespace
}  // namespace halverin::test
