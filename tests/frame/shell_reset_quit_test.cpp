// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "core/continuations.h"
#include "frame/reset_and_quit.h"
#include "support/key_script.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;
// The same string serves as the key pressed and as the start of the command expected on the port.
const Key kAltS = ExtendedKey(31);

using Snapshot = std::array<Cell, kScreenRows * kScreenCols>;

// Cells are stored row by row from index 0 while the screen counts from 1: with 80 columns, row 2,
// column 1 is index 80.
Snapshot Take(const Scenario& s) {
  Snapshot cells;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      cells[(row - 1) * kScreenCols + col - 1] = s.At(row, col);
  return cells;
}

// Blanks may differ in their unseen foreground; everything visible must match.
void ExpectSameRows(const Snapshot& before, const Scenario& s, int first, int last,
                    int first_col = 1, int last_col = kScreenCols) {
  // Counts every difference but reports the first five, so a wholly wrong screen does not flood
  // the test's output.
  int differences = 0;
  for (int row = first; row <= last; ++row) {
    for (int col = first_col; col <= last_col; ++col) {
      const Cell& was = before[(row - 1) * kScreenCols + col - 1];
      const Cell& is = s.At(row, col);
      const bool same = was.ch == is.ch && was.bg == is.bg && (was.ch == ' ' || was.fg == is.fg);
      if (!same && ++differences <= 5) ADD_FAILURE() << "row " << row << " col " << col;
    }
  }
}

// The ASSERT leaves only this helper: at the first wrong cell the cursor checks are skipped and
// the calling test goes on.
void ExpectGreyEmptyScreen(const Scenario& s) {
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      ASSERT_EQ(s.At(row, col), (Cell{' ', 7, 0})) << "row " << row << " col " << col;
  EXPECT_EQ(s.screen.CursorRow(), 1);
  EXPECT_EQ(s.screen.CursorCol(), 1);
}

TEST(ShellToDos, ShowsHowToComeBackOnAWhiteOnBlackScreen) {
  Scenario s;
  StartWith(s, "", {kAltS});
  s.shell.during = [&] {
    EXPECT_EQ(s.Text(2, 1, 35), "Enter 'EXIT' to return to HALVERIN ");
    EXPECT_EQ(s.At(2, 1), (Cell{'E', 15, 0}));
    EXPECT_EQ(s.Text(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(s.Text(3, 1, 12), "(type exit) ");
    EXPECT_EQ(s.At(3, 1), (Cell{'(', 15, 0}));
    EXPECT_EQ(s.At(25, 80), (Cell{' ', 15, 0}));
    // The shell's prompt starts a line of its own.
    EXPECT_EQ(s.screen.CursorRow(), 4);
    EXPECT_EQ(s.screen.CursorCol(), 1);
  };
  s.Run();
  EXPECT_EQ(s.shell.runs, 1);
  EXPECT_EQ(CommandsSent(s), Sent{kAltS + "IF;"});
}

TEST(ShellToDos, ComesBackToTheMainDisplayAndTheAnswersWaiting) {
  Scenario s;
  Snapshot before{};
  StartWith(s, "", {});
  // Taken as a step of the script, after start-up and before Alt-S, so that it holds the finished
  // main display.
  s.Then([&] { before = Take(s); });
  s.Press(kAltS);
  // Sent by the radio while the shell ran: read only after the return.
  s.shell.during = [&] { s.port.incoming += IfAnswer(IfParts{}); };
  s.Then([&] {
    EXPECT_TRUE(s.port.incoming.empty());
    ExpectSameRows(before, s, 1, 2);  // the live fields are on rows 3 to 10 and 13
    ExpectSameRows(before, s, 11, 11);
    // The title bar's end said the radio had not answered; now it has.
    ExpectSameRows(before, s, 12, 12, 1, 72);
    EXPECT_EQ(s.Text(12, 73, 8), "        ");
    ExpectSameRows(before, s, 14, 25);
    EXPECT_EQ(s.At(4, 37).ch, '\x10') << "the answer's VFO A marked current";
  });
  // With the answer read, this key goes out as "tx;". While nothing is known of the radio it goes
  // out as the bare key, as the reset test below shows.
  s.Press(ExtendedKey(68));
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  // The radio, silent until then, is heard again: automatic information on.
  EXPECT_EQ(CommandsSent(s), (Sent{kAltS + "IF;", "<no poll> A", "<no poll> I", "<no poll> 1",
                                   "<no poll> ;", "tx;IF;"}));
}

// The shell's own failure, or an error of the library while it runs.
TEST(ShellToDos, AShellThatCannotStartIsSkippedAndTheScreenRebuilt) {
  for (const bool library_error : {false, true}) {
    SCOPED_TRACE(library_error ? "library error" : "shell failure");
    Scenario s;
    Snapshot before{};
    if (library_error)
      s.shell.during = [] { throw std::system_error(ENOMEM, std::generic_category(), "fork"); };
    else
      s.shell.fails = true;
    StartWith(s, IfAnswer(IfParts{}), {});  // reception has run: the general handler
    s.Then([&] { before = Take(s); });
    s.Press(kAltS);
    s.Then([&] {
      ExpectSameRows(before, s, 1, 2);  // the rows without live fields
      ExpectSameRows(before, s, 11, 11);
      // The title bar's end now says the poll sent with Alt-S went unanswered.
      ExpectSameRows(before, s, 12, 12, 1, 72);
      EXPECT_EQ(s.Text(12, 73, 8), "NO RADIO");
      ExpectSameRows(before, s, 14, 25);
      EXPECT_EQ(s.At(4, 37).ch, ' ') << "live fields wait for the next answer";
    });
    // The status 0 shows that q reached the main screen and not the port dialog, where it would
    // end the run with 1.
    s.Type("q");  // and the run goes on
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.shell.runs, 1);
    EXPECT_EQ(CommandsSent(s), Sent{kAltS + "IF;"});
  }
}

// With no answer received, the start-up's handling is still in force, so the same failure that is
// skipped above brings up the port dialog here.
TEST(ShellToDos, AShellFailureBeforeAnyAnswerGoesToThePortDialog) {
  Scenario s;
  s.shell.fails = true;
  StartWith(s, "", {kAltS});
  s.Then([&] { EXPECT_EQ(s.Text(16, 23, 35), " Press C to continue or Q to quit. "); });
  s.Type("Q");
  EXPECT_EQ(s.Run(), 1);
}

// The commands after the last start-up's "A", "I", "1", ";" and its poll.
Sent CommandsSinceLastStart(const Scenario& s) {
  const std::vector<std::string>& w = s.port.writes;
  std::size_t start = 0;
  // The scan goes on after a match, so the last start-up counts. The bare poll must follow the
  // four writes: when a silent radio is heard again the same four go out, but a command comes
  // next, and they stay in the result.
  for (std::size_t i = 0; i + 4 <= w.size(); ++i)
    if (w[i] == "A" && w[i + 1] == "I" && w[i + 2] == "1" && w[i + 3] == ";" && i + 4 < w.size() &&
        w[i + 4] == kPollSent)
      start = i + 5;
  Sent out;
  // A write shorter than the poll, such as "A", makes the unsigned length wrap to a huge value;
  // substr then stops at the string's end and keeps the write whole.
  for (std::size_t i = start; i < w.size(); ++i)
    out.push_back(w[i].substr(0, w[i].size() - kPollSent.size()));
  return out;
}

TEST(ResetProgram, BringsBackTheIntroductionAndTheOperatorMayChooseAnotherPort) {
  Scenario s;
  StartWith(s, "", {"!"});
  // Runs while the port question waits, before the "2" below answers it.
  s.Then([&] {
    EXPECT_EQ(s.Text(5, 27, 9), " HALVERIN");
    EXPECT_EQ(s.Text(22, 3, 22), " Which Comport is your");
    EXPECT_FALSE(s.port.IsOpen()) << "closed before the port question";
    for (int row : {9, 13})  // the panel and the prompt row are gone
      for (int col = 1; col <= kScreenCols; ++col) {
        EXPECT_EQ(s.At(row, col).ch, ' ') << row << "," << col;
        EXPECT_EQ(s.At(row, col).bg, 0) << row << "," << col;
      }
  });
  s.Type("2");
  s.Run();
  // Each start opens its port twice, first as a test and then to work. Port 1 must be closed
  // before port 2 is tried.
  const std::vector<std::string> expected{
      "open 1",  "close",   "open 1",  "write A",
      "write I", "write 1", "write ;", std::string("write ") + std::string(kPollSent),
      "close",   "open 2",  "close",   "open 2"};
  // Must stop the test when events are too few, as the range built next would otherwise run past
  // the end.
  ASSERT_GE(s.port.events.size(), expected.size());
  EXPECT_EQ(Sent(s.port.events.begin(), s.port.events.begin() + expected.size()), expected);
  EXPECT_EQ(s.port.writes.back(), kPollSent) << "a fresh start polls once";
}

TEST(ResetProgram, ClearsTheStateOfEveryPart) {
  Scenario s;
  IfParts transmitting;
  transmitting.txrx = '1';
  StartWith(s, IfAnswer(transmitting), {"I", ExtendedKey(77), "S", "!", "1"});
  s.Then([&] { EXPECT_EQ(s.Text(6, 27, 7), "10   HZ"); });
  s.Press(ExtendedKey(68));  // nothing known of the radio any more
  s.Type("IS");
  s.RadioSends(IfAnswer(IfParts{}));
  s.Press(ExtendedKey(72));
  s.Run();
  EXPECT_EQ(CommandsSinceLastStart(s), (Sent{std::string("\0D", 2) + "IF;", "mx1;IF;", "rm1;IF;",
                                             "A", "I", "1", ";", "fa00014250010;IF;"}));
}

TEST(QuitProgram, LeavesAClearedLightGreyScreenAndClosesThePort) {
  for (const Key& key : Keys{"Q", "q"}) {
    Scenario s;
    StartWith(s, IfAnswer(IfParts{}), {"I", key});
    EXPECT_EQ(s.Run(), 0) << key;
    ExpectGreyEmptyScreen(s);
    EXPECT_FALSE(s.port.IsOpen());
    EXPECT_EQ(s.port.events.back(), "close");
    EXPECT_EQ(CommandsSent(s), Sent{"mx1;IF;"}) << "quitting sends nothing";
  }
}

TEST(QuitProgram, WorksWithThePortClosedAlready) {
  Scenario s;
  Program p{s.io, ProgramState{}};
  // White on red with the cursor in mid-screen, so that the grey empty screen and the cursor at
  // 1,1 can only come from QuitProgram.
  s.screen.Color(15, 4);
  s.screen.Cls();
  s.screen.Locate(13, 40);
  // QuitProgram leaves by this exception after its work is done, so the screen can be checked once
  // it is caught.
  EXPECT_THROW(QuitProgram(p), EndProgram);
  ExpectGreyEmptyScreen(s);
  // No "close" either: a port that is not open is left alone.
  EXPECT_TRUE(s.port.events.empty());
}

}  // namespace
}  // namespace halverin::test
