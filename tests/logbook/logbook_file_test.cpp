// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using test::ScratchDir;

// The exact bytes expected for Contact("N0CALL"), including the blank before the frequency and the
// CR LF. It has to change together with the fixed fields in Contact(). Being a char array, it must
// be wrapped in std::string before another literal can be added to it.
const char kExampleLine[] =
    "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first contact on 20 m\r\n";

// Only the call sign and the notes vary, so a test can tell records apart by those two. The
// frequency keeps a leading blank on purpose: writing must preserve it and loading must trim it.
LogRecord Contact(const std::string& call_sign,
                  const std::string& notes = "first contact on 20 m") {
  return LogRecord{call_sign, " 14.195.00", "USB", "01-15-1995", "14:30:05", "59", notes};
}

// Mirrors what a caller of AppendSession holds: the table and the number of slots used. Add()
// counts a record even when its call sign is empty, which lets tests place a gap below the count.
struct Session {
  LogTable table;
  int count = 0;
  void Add(const LogRecord& record) { table[count++] = record; }
};

// Gives the kind of the Failure thrown, or nullopt when the operation completes. nullopt equals no
// FailureKind, so an EXPECT_EQ on the result also fails when nothing was thrown. Exceptions of
// other types pass through to the test framework.
std::optional<FailureKind> FailureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.kind();
  }
  return std::nullopt;
}

TEST(LogbookLine, SevenFieldsAsStoredWithCrLf) {
  EXPECT_EQ(LogbookLine(Contact("N0CALL")), kExampleLine);
  // Empty fields keep their separators: seven fields give six commas, then the line end.
  EXPECT_EQ(LogbookLine(LogRecord{}), ",,,,,,\r\n");
}

TEST(AppendSession, NoEntriesCreatesAnEmptyFileAndWritesNothing) {
  ScratchDir dir;
  AppendSession(Session{}.table, 0, 0, dir.path());
  EXPECT_EQ(dir.Read("logbook.lgb"), "");
}

TEST(AppendSession, EveryUseWritesAllEntriesOfTheRunAgain) {
  ScratchDir dir;
  dir.Write("logbook.lgb", "OLD1,,,,,,\r\n");
  Session session;
  session.Add(Contact("N0CALL"));
  session.Add(Contact("DL1ABC", "second"));
  const std::string two_lines = kExampleLine + LogbookLine(Contact("DL1ABC", "second"));
  AppendSession(session.table, 0, session.count, dir.path());
  EXPECT_EQ(dir.Read("logbook.lgb"), "OLD1,,,,,,\r\n" + two_lines);
  // Starting from slot 0 again repeats both lines, because nothing compares the table with what
  // the file already holds. Avoiding duplicates is up to the caller, through the start slot.
  AppendSession(session.table, 0, session.count, dir.path());
  EXPECT_EQ(dir.Read("logbook.lgb"), "OLD1,,,,,,\r\n" + two_lines + two_lines);
}

// The caller keeps count of what is in the file: each append starts where
// the last one stopped.
TEST(AppendSession, StartsAtTheSlotGivenAndGivesTheSlotAfterTheLastAppended) {
  ScratchDir dir;
  Session session;
  session.Add(Contact("A1"));
  session.Add(Contact("B2"));
  EXPECT_EQ(AppendSession(session.table, 0, session.count, dir.path()), 2);
  // The start slot equals the count, so nothing is written and the same slot comes back.
  EXPECT_EQ(AppendSession(session.table, 2, session.count, dir.path()), 2);
  EXPECT_EQ(dir.Read("logbook.lgb"), LogbookLine(Contact("A1")) + LogbookLine(Contact("B2")));
  session.Add(Contact("C3"));
  session.Add(Contact(""));
  session.Add(Contact("E5"));
  // Slot 2 (C3) is written and slot 3 has no call sign, so 3 is returned. E5 in slot 4 is not
  // reached although the count is 5.
  EXPECT_EQ(AppendSession(session.table, 2, session.count, dir.path()), 3)
      << "stops at the empty one";
  EXPECT_EQ(dir.Read("logbook.lgb"),
            LogbookLine(Contact("A1")) + LogbookLine(Contact("B2")) + LogbookLine(Contact("C3")));
  // A start beyond the count, 9 against 5, gives back the count and not the start.
  EXPECT_EQ(AppendSession(session.table, 9, session.count, dir.path()), session.count);
}

TEST(AppendSession, StopsAtTheFirstEmptyCallSignOrTheCount) {
  ScratchDir dir;
  Session session;
  session.Add(Contact("A1"));
  session.Add(Contact(""));
  session.Add(Contact("C3"));
  AppendSession(session.table, 0, session.count, dir.path());
  EXPECT_EQ(dir.Read("logbook.lgb"), LogbookLine(Contact("A1")));
  session.table[1] = Contact("B2");
  // The gap is now filled, so it is the count that stops the append: slots 0 and 1 are written,
  // and C3 in slot 2 stays out despite its call sign.
  AppendSession(session.table, 0, 2, dir.path());
  EXPECT_EQ(dir.Read("logbook.lgb"),
            LogbookLine(Contact("A1")) + LogbookLine(Contact("A1")) + LogbookLine(Contact("B2")));
}

TEST(AppendSession, WritesOverAnEndOfFileByte) {
  ScratchDir dir;
  // 1Ah is the DOS end-of-file mark. The new line has to take its place; appended behind it, the
  // byte would stay in the middle of the data.
  dir.Write("logbook.lgb", std::string(kExampleLine) + "\x1A");
  Session session;
  session.Add(Contact("DL1ABC"));
  AppendSession(session.table, 0, session.count, dir.path());
  EXPECT_EQ(dir.Read("logbook.lgb"), kExampleLine + LogbookLine(Contact("DL1ABC")));
}

TEST(AppendSession, AFullDiskIsReportedAsSuch) {
  ScratchDir dir;
  // On Linux every write to /dev/full fails with "no space left on device". The link must exist
  // before the append, which would otherwise create an ordinary file and succeed.
  ASSERT_EQ(symlink("/dev/full", dir.Path("logbook.lgb").c_str()), 0);
  Session session;
  session.Add(Contact("N0CALL"));
  EXPECT_EQ(FailureOf([&] { AppendSession(session.table, 0, session.count, dir.path()); }),
            FailureKind::DiskFull);
}

TEST(AppendSession, ADirectoryThatIsNotThereIsNoFileNotFound) {
  ScratchDir dir;
  Session session;
  session.Add(Contact("N0CALL"));
  // The directory "gone" is never created. Appending into it is expected to give Other, while
  // loading a missing logbook gives FileNotFound.
  EXPECT_EQ(FailureOf([&] { AppendSession(session.table, 0, session.count, dir.Path("gone")); }),
            FailureKind::Other);
}

TEST(LoadLogbook, ReadsBackWhatWasAppendedLessTheBlanksAtFieldEnds) {
  ScratchDir dir;
  Session session;
  session.Add(Contact("N0CALL"));
  session.Add(Contact("   "));  // a call sign of blanks reads back empty: no contact to list
  session.Add(Contact("DL1ABC", "  spaced note  "));
  AppendSession(session.table, 0, session.count, dir.path());
  LogTable table;
  // Three lines were written, since a call sign of blanks is not empty to AppendSession. On
  // loading it is trimmed to nothing and takes no slot, so DL1ABC moves up to slot 1 and slot 2
  // stays empty.
  EXPECT_EQ(LoadLogbook(table, dir.path()).listed, 2);
  EXPECT_EQ(table[0].callSign, "N0CALL");
  EXPECT_EQ(table[0].freqText, "14.195.00");
  EXPECT_EQ(table[0].modeName, "USB");
  EXPECT_EQ(table[0].date, "01-15-1995");
  EXPECT_EQ(table[0].time, "14:30:05");
  EXPECT_EQ(table[0].rst, "59");
  EXPECT_EQ(table[0].notes, "first contact on 20 m");
  EXPECT_EQ(table[1].callSign, "DL1ABC");
  // Only the blanks at the ends go; the one between the words stays.
  EXPECT_EQ(table[1].notes, "spaced note");
  EXPECT_EQ(table[2].callSign, "");
}

TEST(LoadLogbook, DoubleQuotesTypedNeverShiftTheFields) {
  ScratchDir dir;
  Session session;
  session.Add(Contact("\"N0CALL\"", "\"QSL\" via bureau"));
  session.Add(Contact("DL1ABC", "second"));
  AppendSession(session.table, 0, session.count, dir.path());
  LogTable table;
  EXPECT_EQ(LoadLogbook(table, dir.path()).listed, 2);
  // A double quote at the start of a field comes back as a single quote, while a later one in the
  // same field is kept. The second record shows that the fields after it still line up.
  EXPECT_EQ(table[0].callSign, "'N0CALL\"");
  EXPECT_EQ(table[0].notes, "'QSL\" via bureau");
  EXPECT_EQ(table[1].callSign, "DL1ABC");
  EXPECT_EQ(table[1].notes, "second");
}

TEST(LoadLogbook, UnixDosAndMixedLineEndsReadIntoTheSameTable) {
  const std::string lines[] = {kExampleLine, LogbookLine(Contact("DL1ABC", "second")),
                               LogbookLine(Contact("G4XYZ", ""))};
  const auto with_ends = [&](const char* first, const char* second, const char* third) {
    // Cuts the two bytes of CR LF, so it may only be given lines that end in both.
    const auto bare = [](const std::string& line) { return line.substr(0, line.size() - 2); };
    return bare(lines[0]) + first + bare(lines[1]) + second + bare(lines[2]) + third;
  };
  ScratchDir dir;
  dir.Write("logbook.lgb", lines[0] + lines[1] + lines[2]);
  LogTable expected;
  // The table read from the pure CR LF file is the reference for the loop, hence ASSERT: comparing
  // with a bad reference would prove nothing.
  ASSERT_EQ(LoadLogbook(expected, dir.path()).listed, 3);
  EXPECT_EQ(expected[1].callSign, "DL1ABC");
  // The mixes are LF throughout, CR LF with one LF between, and LF, a lone CR, then no line end
  // after the last line.
  for (const std::string& data :
       {with_ends("\n", "\n", "\n"), with_ends("\r\n", "\n", "\r\n"), with_ends("\n", "\r", "")}) {
    dir.Write("logbook.lgb", data);
    LogTable table;
    EXPECT_EQ(LoadLogbook(table, dir.path()).listed, 3) << data;
    EXPECT_EQ(table, expected) << data;
  }
}

TEST(LoadLogbook, EmptiesTheTableFirst) {
  ScratchDir dir;
  dir.Write("logbook.lgb", "");
  LogTable table;
  table[0] = Contact("OLD");
  // Slot 5 lies behind empty slots, so clearing only up to the first empty call sign would leave
  // it filled.
  table[5] = Contact("OLDER");
  EXPECT_EQ(LoadLogbook(table, dir.path()).listed, 0);
  EXPECT_EQ(table[0].callSign, "");
  EXPECT_EQ(table[5].callSign, "");
}

// A 1Ah ends the data only where nothing but filler (blanks, tabs, NULs,
// line ends, more 1Ah bytes) follows it; before anything else it is a stray
// byte and the lines after it are read.
TEST(LoadLogbook, A1AhEndsTheDataOnlyWhenNothingButFillerFollows) {
  const std::string line = kExampleLine;
  const std::string dl1abc = LogbookLine(Contact("DL1ABC"));
  std::string later;
  for (int i = 0; i < 3; ++i) later += LogbookLine(Contact("LATER" + std::to_string(i)));
  // The NUL case passes the length 4 to std::string, because the first NUL would otherwise end the
  // text. The case that starts with 1Ah shows that even a leading one does not make the logbook
  // empty when lines follow.
  const struct {
    std::string data;
    std::vector<std::string> calls;
  } cases[] = {
      {line + "\x1A" + dl1abc, {"N0CALL", "DL1ABC"}},
      {line + "\x1A", {"N0CALL"}},
      {line + "\x1A\r\n \t\r\n\x1A" + std::string(300, ' '), {"N0CALL"}},
      {line + "\x1A" + std::string("\0\0\r\n", 4) + dl1abc, {"N0CALL", "DL1ABC"}},
      {line + dl1abc + "\x1A" + later, {"N0CALL", "DL1ABC", "LATER0", "LATER1", "LATER2"}},
      {line + "\x1A" + later + "\x1A" + dl1abc, {"N0CALL", "LATER0", "LATER1", "LATER2", "DL1ABC"}},
      {"\x1A" + later, {"LATER0", "LATER1", "LATER2"}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.Write("logbook.lgb", c.data);
    LogTable table;
    ASSERT_EQ(LoadLogbook(table, dir.path()).listed, static_cast<int>(c.calls.size())) << c.data;
    for (std::size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(table[i].callSign, c.calls[i]);
    // The slot after the last contact must stay empty, since an empty call sign is what ends the
    // list.
    EXPECT_EQ(table[c.calls.size()].callSign, "");
  }
}

TEST(LoadLogbook, NeverFillsTheEndMarkSlot) {
  ScratchDir dir;
  std::string lines;
  for (int i = 0; i < 250; ++i) lines += LogbookLine(Contact("C" + std::to_string(i)));
  dir.Write("logbook.lgb", lines);
  LogTable table;
  // Of 250 lines the first 200 fill slots 0 to 199 and the rest are dropped. Slot 200 keeps its
  // empty call sign, so a full table still has an end.
  EXPECT_EQ(LoadLogbook(table, dir.path()).listed, 200);
  EXPECT_EQ(table[199].callSign, "C199");
  EXPECT_EQ(table[200].callSign, "");
}

// A line cut short, by the end of the file or by hand, leaves the fields it
// lacks empty and takes nothing from the line after it.
TEST(LoadLogbook, ALineCutShortLeavesTheRestEmpty) {
  for (const std::string& after : {std::string(), LogbookLine(Contact("G4XYZ"))}) {
    ScratchDir dir;
    dir.Write("logbook.lgb", std::string(kExampleLine) + "DL1ABC, 7.050.00,CW\r\n" + after);
    LogTable table;
    // An old record in the slot would show through in the date or notes if the short line filled
    // only the three fields it has.
    table[1] = Contact("OLD");
    EXPECT_EQ(LoadLogbook(table, dir.path()).listed, after.empty() ? 2 : 3);
    EXPECT_EQ(table[0].callSign, "N0CALL");
    EXPECT_EQ(table[1].callSign, "DL1ABC");
    EXPECT_EQ(table[1].freqText, "7.050.00");
    EXPECT_EQ(table[1].modeName, "CW");
    EXPECT_EQ(table[1].date, "");
    EXPECT_EQ(table[1].notes, "");
    EXPECT_EQ(table[2].callSign, after.empty() ? "" : "G4XYZ");
  }
}

TEST(LoadLogbook, AMissingFileIsNotFoundAndLeavesTheTable) {
  ScratchDir dir;
  LogTable table;
  table[0] = Contact("KEPT");
  // The failure must come before the table is emptied, so a failed load does not cost the contacts
  // already in it.
  EXPECT_EQ(FailureOf([&] { LoadLogbook(table, dir.path()); }), FailureKind::FileNotFound);
  EXPECT_EQ(table[0].callSign, "KEPT");
}

TEST(LoadLogbook, ALogbookThatIsADirectoryIsSomeOtherFailureAndLeavesTheTable) {
  ScratchDir dir;
  ASSERT_EQ(mkdir(dir.Path("logbook.lgb").c_str(), 0777), 0);
  LogTable table;
  table[0] = Contact("KEPT");
  try {
    // On Linux a directory can be opened for reading and only the read fails. A successful open is
    // therefore not reason enough to empty the table.
    LoadLogbook(table, dir.path());
    ADD_FAILURE() << "a directory was read as a logbook";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::Other);
  }
  EXPECT_EQ(table[0].callSign, "KEPT");
}

}  // namespace
}  // namespace halverin
