// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/database_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/continuations.h"
#include "memory/memory_file.h"
#include "memory/memory_write_command.h"
#include "radio/reception.h"
#include "support/screen_expect.h"
#include "utilities_scenario.h"

namespace halverin::test {
namespace {

const std::string kNamePrompt = " FILENAME  ( .str extension will be appended ) ? ";
const std::string kAccept =
    " ACCEPT FILENAME    Y/N ?                                    PRESS ESC TO ABORT ";

MemoryRecord Record(std::string channel, std::string frequency, std::string mode,
                    std::string notes = "") {
  MemoryRecord r;
  r.split = "0";
  r.channel = std::move(channel);
  r.frequency = std::move(frequency);
  r.mode = std::move(mode);
  r.lockout = "0";
  r.toneEncode = "0";
  r.toneNumber = "01";
  r.notes = std::move(notes);
  return r;
}

// Channels 05, 45 and 99 in their own slots, the rest empty.
MemoryTable ThreeChannels() {
  MemoryTable t;
  t[5] = Record("05", "00014025000", "3", "DX window");
  t[45] = Record("45", "00007050000", "1");
  t[99] = Record("99", "00028500000", "2");
  return t;
}

bool MenuShown(const Scenario& s) {
  return s.Text(18, 28, 20) == "(1) Load Memory File" && s.Text(21, 28, 10) == "(4) Return";
}

void ExpectBackOnMainScreen(const Utilities& u) {
  EXPECT_TRUE(OnMainScreen(u.s));
  EXPECT_EQ(u.p.state.radio.ParserOff, "0");
  EXPECT_FALSE(u.p.state.in_database_utilities);
  EXPECT_TRUE(u.s.wait.script.empty()) << "every key of the script was read";
}

TEST(DatabaseMenu, ShowsTheChoicesBelowTheRadioDisplay) {
  Utilities u;
  const std::string panel_row = u.s.Text(10, 1, 80);
  u.s.Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {18, 28, "(1) Load Memory File", 7, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {19, 28, "(2) Create Memory File", 7, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {20, 28, "(3) Modify Memory File", 7, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {21, 28, "(4) Return", 7, 0}));
    EXPECT_TRUE(Painted(u.s.screen, 14, 1, 17, 80, 0));
    EXPECT_EQ(u.s.Text(15, 1, 80), std::string(80, ' ')) << "the key legend is gone";
    EXPECT_TRUE(Shows(u.s.screen, {25, 1, std::string(59, ' '), 7, 0}));
    EXPECT_EQ(u.s.Text(10, 1, 80), panel_row) << "rows 1 to 13 keep the main screen";
    EXPECT_EQ(u.p.state.radio.ParserOff, "1");
    EXPECT_TRUE(u.p.state.in_database_utilities);
  });
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  ExpectBackOnMainScreen(u);
  EXPECT_TRUE(u.s.port.writes.empty());
}

TEST(DatabaseMenu, KeysOtherThanOneToFourDoNothing) {
  const Keys ignored{"a",
                     "L",
                     "0",
                     "5",
                     "9",
                     kEsc,
                     "\r",
                     " ",
                     Fn(1),
                     Fn(10),
                     ExtendedKey(scan::PgDn),
                     ExtendedKey(scan::AltD)};
  Utilities u;
  for (const Key& key : ignored) {
    u.s.Press(key);
    u.s.Then([&u, key] {
      EXPECT_TRUE(MenuShown(u.s)) << KeysText({key});
      EXPECT_EQ(u.s.beeper.beeps, 0) << KeysText({key});
    });
  }
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  ExpectBackOnMainScreen(u);
  EXPECT_TRUE(u.s.port.writes.empty());
}

TEST(DatabaseMenu, AnswersOfTheRadioAreDroppedMeanwhile) {
  Utilities u;
  u.s.RadioSends(IfAnswer({}));
  u.s.Then([&] { EXPECT_TRUE(u.s.port.incoming.empty()) << "read from the port"; });
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.radio.IfAnswer, "");
  ExpectBackOnMainScreen(u);
}

// The radio's answer was half read when the menu opened; its end is dropped.
TEST(DatabaseMenu, AnAnswerCutOffByTheMenuDoesNotSpoilTheNext) {
  Utilities u;
  const std::string cut = IfAnswer({});
  for (const char c : cut.substr(0, 12)) ParseCharacter(u.p, c);
  u.s.RadioSends(cut.substr(12));
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  for (const char c : IfAnswer({.frequency = "00007050000"})) ParseCharacter(u.p, c);
  EXPECT_EQ(u.p.state.radio.FreqDigits, "0705000");
}

void Parse(Program& p, std::string_view bytes) {
  for (const char c : bytes) ParseCharacter(p, c);
}

// The start of the cut answer does not stay behind as the last answer of its
// kind: the next answer of another kind is drawn from the last whole one.
TEST(DatabaseMenu, TheStartOfACutAnswerIsNotKeptAsAnAnswer) {
  Utilities u;
  const std::string whole = IfAnswer({.frequency = "00007050000"});
  Parse(u.p, whole);
  Parse(u.p, IfAnswer({.frequency = "00014195000"}).substr(0, 9));
  u.s.RadioSends(";");
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  Parse(u.p, "FL009003;");
  EXPECT_EQ(u.p.state.radio.IfAnswer, whole.substr(0, whole.size() - 1));
  EXPECT_EQ(u.p.state.radio.FreqDigits, "0705000");
  EXPECT_EQ(u.p.state.radio.FlAnswer, "FL009003");
}

// No whole status answer before the utilities: the first answer after them
// still finds none and asks the radio for one.
TEST(DatabaseMenu, ACutFirstAnswerLeavesTheStateMissing) {
  Utilities u;
  Parse(u.p, IfAnswer({}).substr(0, 20));
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.radio.IfAnswer, "");
  try {
    Parse(u.p, "FL009003;");
    ADD_FAILURE() << "the answer was taken without a status answer";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::MissingRadioState);
  }
}

// Noise longer than any answer was being skipped up to its ";", which came
// while the radio was not read: the first answer afterwards is not skipped.
TEST(DatabaseMenu, NoiseCutOffByTheMenuDoesNotSwallowTheNextAnswer) {
  Utilities u;
  Parse(u.p, IfAnswer({}));
  Parse(u.p, std::string(kAnswerBufferLimit + 10, 'x'));
  u.s.RadioSends("xx;");
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  Parse(u.p, IfAnswer({.frequency = "00007050000"}));
  EXPECT_EQ(u.p.state.radio.FreqDigits, "0705000");
}

TEST(FileNameDialog, AsksOnRowTwoBelowTheTitleBar) {
  Utilities u;
  u.Typed("1").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {1, 1, " DATABASE FILE:               ", 15, 1}));
    EXPECT_TRUE(Painted(u.s.screen, 1, 1, 1, 80, 1));
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kNamePrompt, 15, 3}));
    EXPECT_TRUE(Painted(u.s.screen, 2, 1, 2, 80, 3));
    EXPECT_TRUE(Painted(u.s.screen, 3, 1, 25, 80, 0));
    EXPECT_EQ(u.s.Text(3, 1, 80), std::string(80, ' '));
    EXPECT_EQ(u.s.beeper.beeps, 2);
  });
  u.Typed("chans\r").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {1, 17, "chans.str", 15, 1}));
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kAccept, 15, 3}));
    EXPECT_EQ(u.s.beeper.beeps, 4);
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
}

// Esc at the accept question ends the action: nothing is read or sent.
TEST(FileNameDialog, EscAtTheAcceptQuestionGoesBackToTheMainScreen) {
  Utilities u;
  u.cwd.dir.Write("chans.str", MemoryFileText(ThreeChannels()));
  u.Typed("1chans\r").Keys({kEsc});
  EXPECT_TRUE(u.Run());
  ExpectBackOnMainScreen(u);
  EXPECT_TRUE(u.s.port.writes.empty());
  EXPECT_EQ(u.p.state.memory[5].channel, "") << "nothing was read";
  EXPECT_EQ(u.p.state.database.file_name, "") << "no name was accepted";
}

TEST(FileNameDialog, NAsksAgainAndTheTitleBarShowsTheNewName) {
  Utilities u;
  u.Typed("2longname\r").Then([&] { EXPECT_EQ(u.s.Text(1, 17, 12), "longname.str"); });
  u.Typed("n").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kNamePrompt, 15, 3}));
    EXPECT_EQ(u.s.Text(1, 17, 12), "longname.str") << "kept until a new name is typed";
  });
  u.Typed("ab\r").Then([&] { EXPECT_TRUE(Shows(u.s.screen, {1, 17, "ab.str      ", 15, 1})); });
  u.Typed("y").Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.database.file_name, "ab.str");
}

struct NameCase {
  const char* name;
  std::vector<std::string> lines;  // typed one after the other, each with Enter
  std::string accepted;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FileNames : public testing::TestWithParam<NameCase> {};

// A refused name is asked for again at once: no message, no title, the same
// two beeps as the first time.
TEST_P(FileNames, TheNameAcceptedIsTheCutTypedNameWithStr) {
  const NameCase& c = GetParam();
  Utilities u;
  u.Typed("2");
  for (std::size_t i = 0; i + 1 < c.lines.size(); ++i) {
    u.Typed(c.lines[i] + "\r").Then([&u, i] {
      EXPECT_TRUE(Shows(u.s.screen, {2, 1, kNamePrompt, 15, 3}));
      EXPECT_EQ(u.s.Text(3, 1, 80), std::string(80, ' ')) << "no message";
      EXPECT_EQ(u.s.Text(1, 17, 12), std::string(12, ' '));
      EXPECT_EQ(u.s.beeper.beeps, 2 * static_cast<int>(i + 2));
    });
  }
  u.Typed(c.lines.back() + "\r").Then([&] {
    EXPECT_EQ(u.s.Text(1, 17, 12), c.accepted + std::string(12 - c.accepted.size(), ' '));
  });
  u.Typed("y").Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.p.state.database.file_name, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, FileNames,
    testing::Values(NameCase{"Plain", {"chans"}, "chans.str"},
                    NameCase{"CutToEight", {"abcdefghijk"}, "abcdefgh.str"},
                    NameCase{"BlanksDropped", {"  ab  "}, "ab.str"},
                    NameCase{"EmptyGivesStr", {""}, ".str"},
                    NameCase{"DotAskedAgain", {"chans.str", "chans"}, "chans.str"},
                    NameCase{"DotWithinEightAskedAgain", {"abcdefg.", ".x", "ok"}, "ok.str"},
                    NameCase{"DotPastEightIsCutOff", {"abcdefgh.str"}, "abcdefgh.str"},
                    NameCase{"QuotedKeepsItsComma", {"\"a,b\""}, "a,b.str"}),
    [](const testing::TestParamInfo<NameCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Only row 2 is cleared for each question: a "Redo from start" and the
// question below it stay on rows 3 and 4, also past an N, until the grid is
// drawn over them.
TEST(FileNameDialog, RowsBelowTheQuestionStayUntilTheGridOverwritesThem) {
  const std::string question = " FILENAME  ( .str extension will be appended ) ? ok";
  Utilities u;
  u.Typed("2a,b\r").Typed("ok\r").Then([&] {
    EXPECT_EQ(u.s.Text(3, 1, 15), "Redo from start");
    EXPECT_EQ(u.s.Text(4, 1, static_cast<int>(question.size())), question);
  });
  u.Typed("nx\r").Then([&] {
    EXPECT_EQ(u.s.Text(3, 1, 15), "Redo from start") << "an N clears row 2 only";
    EXPECT_EQ(u.s.Text(4, 1, static_cast<int>(question.size())), question);
  });
  u.Typed("y").Then([&] {
    for (int row = 3; row <= 25; ++row) {
      std::string expected(80, ' ');
      if (row == 3) expected.replace(0, 15, "Redo from start");
      if (row == 4) expected.replace(0, question.size(), question);
      if (row >= 4 && row <= 23) {
        const int c = row - 4;
        const std::string two{static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10)};
        expected.replace(0, 2, two);
        for (int block = 1; block < 5; ++block) {
          const int label_col[] = {1, 16, 32, 47, 62};
          expected.replace(label_col[block] - 1, 4, " " + std::to_string(c + 20 * block) + " ");
        }
      }
      EXPECT_EQ(u.s.Text(row, 1, 80), expected) << "row " << row;
    }
    EXPECT_TRUE(Painted(u.s.screen, 2, 1, 2, 80, 3));
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
}

TEST(ChannelGrid, LabelsInYellowFiveBlocksOfTwenty) {
  Utilities u;
  u.Typed("2ok\ry").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {4, 1, "00", 14, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {23, 1, "19", 14, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {4, 16, " 20 ", 14, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {13, 32, " 49 ", 14, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {4, 47, " 60 ", 14, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {23, 62, " 99 ", 14, 0}));
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
}

// A file the program wrote: every record is sent, one write each, in slot
// order, then "fr0;"; only the channels in it are shown.
TEST(LoadMemoryFile, SendsEveryRecordThenReceiveOnVfoA) {
  Utilities u;
  const MemoryTable table = ThreeChannels();
  u.cwd.dir.Write("chans.str", MemoryFileText(table));
  std::vector<std::string> state_at_first_send;
  u.s.port.far_end = [&](std::string_view) {
    if (state_at_first_send.empty()) state_at_first_send.push_back(u.s.Text(2, 58, 20));
    return std::string();
  };
  u.Typed("1chans\ry").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 58, " chans.str : CLOSED ", 15, 4}));
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, " PRESS ANY KEY TO RESUME ", 15, 4}));
    EXPECT_EQ(u.s.beeper.beeps, 6) << "two each: name, accept, resume";
    EXPECT_EQ(u.s.port.writes.size(), 100u) << "nothing more before the key";
    EXPECT_TRUE(Shows(u.s.screen, {9, 3, " 14.02500 ", 11, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {9, 13, "CW ", 12, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {9, 35, "  7.05000 ", 11, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {9, 45, "LSB", 12, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {23, 65, " 28.50000 ", 11, 0}));
    EXPECT_TRUE(Shows(u.s.screen, {23, 75, "USB", 12, 0}));
    EXPECT_EQ(u.s.Text(4, 3, 13), std::string(13, ' ')) << "an empty slot shows nothing";
    EXPECT_EQ(u.s.Text(10, 3, 13), std::string(13, ' '));
  });
  u.Typed("x");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(state_at_first_send, std::vector<std::string>{" chans.str : OPENED "});
  ASSERT_EQ(u.s.port.writes.size(), 101u);
  for (int slot = 0; slot < 100; ++slot)
    EXPECT_EQ(u.s.port.writes[slot], MemoryWriteCommand(table[slot])) << slot;
  EXPECT_EQ(u.s.port.writes[0], "MW  ;");
  EXPECT_EQ(u.s.port.writes[5], "MW0 050001402500030001 ;");
  EXPECT_EQ(u.s.port.writes[100], "fr0;");
  EXPECT_EQ(u.p.state.memory[5].notes, "DX window");
  EXPECT_EQ(u.p.state.memory[45].frequency, "00007050000");
  EXPECT_EQ(u.p.state.database.file_name, "chans.str");
  ExpectBackOnMainScreen(u);
}

// A whole file takes seconds on the line: between two records the program
// comes back to its wait (the network clients are answered there), without
// pausing the load.
TEST(LoadMemoryFile, EveryRecordIsFollowedByAWaitThatDoesNotPause) {
  Utilities u;
  u.cwd.dir.Write("chans.str", MemoryFileText(ThreeChannels()));
  std::vector<int> waits_at_send;
  u.s.port.far_end = [&](std::string_view) {
    waits_at_send.push_back(u.s.wait.waits);
    return std::string();
  };
  u.Typed("1chans\ry").Then([&] {
    ASSERT_EQ(waits_at_send.size(), 100u);
    for (std::size_t i = 1; i < waits_at_send.size(); ++i)
      EXPECT_GT(waits_at_send[i], waits_at_send[i - 1]) << "no wait before record " << i;
    for (const auto pause : u.s.wait.pauses) EXPECT_EQ(pause.count(), 0) << "the load paused";
  });
  u.Typed("x");
  EXPECT_TRUE(u.Run());
}

// A file saved by a Unix editor, or by DOS and Unix editors in turn, sends
// the radio the same commands and shows the same grid as the file the
// program wrote; no line end reaches the radio or cuts a record short.
TEST(LoadMemoryFile, UnixAndMixedLineEndsSendAndShowWhatDosLineEndsDo) {
  const std::string dos = MemoryFileText(ThreeChannels());
  std::string unix_ends, mixed;
  for (std::size_t at = 0, line = 0; at < dos.size(); at = dos.find("\r\n", at) + 2, ++line) {
    const std::string bare = dos.substr(at, dos.find("\r\n", at) - at);
    unix_ends += bare + "\n";
    mixed += bare + (line % 2 == 0 ? "\n" : "\r\n");
  }
  struct Seen {
    std::vector<std::string> writes;
    std::vector<std::string> rows;
  };
  const auto load = [](const std::string& bytes) {
    Utilities u;
    u.cwd.dir.Write("chans.str", bytes);
    Seen seen;
    u.Typed("1chans\ry").Then([&] {
      for (int row = 1; row <= 25; ++row) seen.rows.push_back(u.s.Text(row, 1, 80));
    });
    u.Typed("x");
    EXPECT_TRUE(u.Run());
    seen.writes = u.s.port.writes;
    return seen;
  };
  const Seen expected = load(dos);
  ASSERT_EQ(expected.writes.size(), 101u);
  for (const std::string& bytes : {unix_ends, mixed}) {
    const Seen seen = load(bytes);
    EXPECT_EQ(seen.writes, expected.writes);
    EXPECT_EQ(seen.rows, expected.rows);
  }
}

TEST(LoadMemoryFile, AnEmptyFileSendsOnlyReceiveOnVfoA) {
  Utilities u;
  u.cwd.dir.Write("empty.str", "");
  u.p.state.memory[3] = Record("03", "00003500000", "1");
  u.Typed("1empty\ry").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 58, " empty.str : CLOSED ", 15, 4}));
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, " PRESS ANY KEY TO RESUME ", 15, 4}));
    EXPECT_TRUE(u.s.port.writes.empty());
  });
  u.Keys({Fn(2)});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.s.port.writes, std::vector<std::string>{"fr0;"});
  EXPECT_EQ(u.p.state.memory[3].channel, "03") << "nothing read, nothing overwritten";
  ExpectBackOnMainScreen(u);
}

// The loaded records go into slots 0 upward as they stand in the file.
TEST(LoadMemoryFile, AFileFromElsewhereFillsTheSlotsInOrder) {
  Utilities u;
  u.cwd.dir.Write("other.str",
                  "0, ,12,00014195000,2,0,0,01, ,first\r\n"
                  "1, ,07,00003500000,7,0,1,08, ,odd mode\r\n");
  u.Typed("1other\ry").Then([&] {
    EXPECT_EQ(u.s.Text(16, 3, 13), " 14.19500 USB");
    EXPECT_EQ(u.s.Text(11, 3, 13), "  3.50000 ???");
  });
  u.Typed(" ");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.s.port.writes, (std::vector<std::string>{"MW0 120001419500020001 ;",
                                                       "MW1 070000350000070108 ;", "fr0;"}));
  EXPECT_EQ(u.p.state.memory[0].channel, "12");
  EXPECT_EQ(u.p.state.memory[1].notes, "odd mode");
}

// The data end inside a record: the records before it are sent, the cut one
// is not, and the load goes on to its end.
TEST(LoadMemoryFile, ARecordCutShortIsNotSent) {
  Utilities u;
  u.cwd.dir.Write("cut.str", "0, ,05,00014025000,3,0,0,01, ,whole\r\n0, ,06,000070");
  u.Typed("1cut\ry").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 58, " cut.str : CLOSED ", 15, 4}));
  });
  u.Typed("x");
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.s.port.writes, (std::vector<std::string>{"MW0 050001402500030001 ;", "fr0;"}));
  EXPECT_EQ(u.p.state.memory[1].channel, "06") << "the table keeps what was read";
  ExpectBackOnMainScreen(u);
}

TEST(LoadMemoryFile, AMissingFileWaitsForEscThenAsksForTheNameAgain) {
  Utilities u;
  u.Typed("1none\ry").Then([&] {
    EXPECT_TRUE(
        Shows(u.s.screen, {2, 1, " FILE NOT FOUND ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
    EXPECT_EQ(u.s.beeper.beeps, 6);
  });
  u.Keys({Fn(1), "\r", "y"}).Then([&] {
    EXPECT_EQ(u.s.Text(2, 1, 21), " FILE NOT FOUND ERROR") << "keys other than Esc do nothing";
  });
  u.Keys({kEsc}).Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kNamePrompt, 15, 3}));
    EXPECT_TRUE(Shows(u.s.screen, {1, 1, " DATABASE FILE:               ", 15, 1}));
  });
  u.Typed("x\r").Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_TRUE(u.s.port.writes.empty());
  ExpectBackOnMainScreen(u);
}

// A name that gives no file to read (here a directory) reads and sends
// nothing: the write error, then the menu.
TEST(LoadMemoryFile, AFileThatCannotBeReadIsAWriteErrorThenTheMenu) {
  Utilities u;
  ASSERT_EQ(mkdir(u.cwd.dir.Path("dir.str").c_str(), 0777), 0);
  u.Typed("1dir\ry").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, " WRITE ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
  });
  u.Keys({kEsc}).Then([&] {
    EXPECT_TRUE(MenuShown(u.s));
    EXPECT_TRUE(Painted(u.s.screen, 2, 1, 2, 80, 3)) << "row 2 wiped";
    EXPECT_EQ(u.p.state.radio.ParserOff, "1");
  });
  u.Typed("4");
  EXPECT_TRUE(u.Run());
  EXPECT_TRUE(u.s.port.writes.empty());
  ExpectBackOnMainScreen(u);
}

// Whichever way the program leaves the utilities, the radio is read again
// and file errors no longer resume inside them.
TEST(DatabaseMenu, EveryWayOutPutsTheParserBackOn) {
  {
    SCOPED_TRACE("a restart from the port dialog during a load");
    Utilities u;
    u.cwd.dir.Write("chans.str", MemoryFileText(ThreeChannels()));
    u.s.port.cts_down = true;
    u.Typed("1chans\ryc");
    EXPECT_THROW(DatabaseMenu(u.p), RestartProgram);
    EXPECT_EQ(u.p.state.radio.ParserOff, "0");
    EXPECT_FALSE(u.p.state.in_database_utilities);
  }
  {
    SCOPED_TRACE("left in the middle of a record");
    Utilities u;
    u.Typed("2new\ry12");
    EXPECT_FALSE(u.Run());
    EXPECT_EQ(u.p.state.radio.ParserOff, "0");
    EXPECT_FALSE(u.p.state.in_database_utilities);
  }
}

TEST(ModifyMemoryFile, AfterAMissingFileTheModifyGoesOnWithTheNextName) {
  Utilities u;
  u.cwd.dir.Write("chans.str", MemoryFileText(ThreeChannels()));
  u.Typed("3none\ry").Keys({kEsc}).Typed("chans\ry").Typed("x").Then([&] {
    EXPECT_TRUE(Shows(
        u.s.screen,
        {2, 1, " MODIFY MEMORY CHANNEL # (enter 2 digits  <S> to save  <ESC> to abort) ?", 15, 3}));
    EXPECT_TRUE(Shows(u.s.screen, {9, 3, " 14.02500 ", 11, 0}))
        << "the grid shows the loaded records";
  });
  u.Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_EQ(u.s.port.writes.size(), 101u);
  EXPECT_EQ(u.s.port.writes.back(), "fr0;");
  ExpectBackOnMainScreen(u);
}

// Esc at the name asked again after a missing file ends the modify there:
// no editor, nothing sent or written.
TEST(ModifyMemoryFile, LeftAtTheNameAskedAgainAfterAMissingFile) {
  Utilities u;
  u.Typed("3none\ry").Keys({kEsc}).Typed("other\r").Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_TRUE(u.s.port.writes.empty());
  EXPECT_TRUE(u.cwd.dir.Entries().empty());
  EXPECT_EQ(u.p.state.database.file_name, "none.str") << "the name last accepted";
  ExpectBackOnMainScreen(u);
}

// From the key table: the records go out one write each, and the main
// loop's next send follows the way back.
TEST(DatabaseMenu, FromTheKeyTableToTheMainLoop) {
  InScratchDir cwd;
  cwd.dir.Write("chans.str", MemoryFileText(ThreeChannels()));
  Scenario s;
  StartWith(s, IfAnswer({}), Chars("u1chans\ryx"));
  s.Run();
  const std::vector<std::string> writes = s.WritesAfterStartUp();
  ASSERT_EQ(writes.size(), 103u);
  EXPECT_EQ(writes[1], "MW  ;");
  EXPECT_EQ(writes[6], "MW0 050001402500030001 ;");
  EXPECT_EQ(writes[101], "fr0;");
  EXPECT_EQ(writes[102], "IF;" + std::string(kPollSent));
  EXPECT_TRUE(OnMainScreen(s));
}

}  // namespace
}  // namespace halverin::test
