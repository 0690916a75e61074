// SPDX-License-Identifier: GPL-3.0-or-later
// Most terminals open at 80 x 24. There every screen of the program must look
// as it does at 80 x 25, less the last row, with nothing moved: each case
// runs the program twice, in a terminal of 25 rows and in one of 24, each on
// a simulator and in a directory of its own, types the same keys into both
// and compares rows 1 to 24 cell by cell, glyphs and colours.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

constexpr int kShortRows = 24;

const std::string kF1 = "\x1bOP", kF2 = "\x1bOQ", kF3 = "\x1bOR", kF4 = "\x1bOS";
const std::string kPgUp = "\x1b[5~", kPgDn = "\x1b[6~";
const std::string kAltA =
                      "\x1b"
                      "a",
                  kAltD =
                      "\x1b"
                      "d",
                  kAltE =
                      "\x1b"
                      "e";
const std::string kAltS =
                      "\x1b"
                      "s",
                  kAltT =
                      "\x1b"
                      "t",
                  kAltV =
                      "\x1b"
                      "v";
const std::string kEsc = "\x1b";

// A cell that may differ between the two runs: a clock's digits.
using Ignored = std::function<bool(int row, int col)>;

bool SameCell(const ShownCell& a, const ShownCell& b) {
  return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.blink == b.blink &&
         a.reverse == b.reverse;
}

// One program in a scratch directory of its own, on its own simulator.
struct Run {
  Run(int rows, const std::string& logbook, const std::string& term) {
    char name[] = "/tmp/halverin-e2e-rowsXXXXXX";
    dir = mkdtemp(name);
    if (!logbook.empty()) std::ofstream(dir / "logbook.lgb", std::ios::binary) << logbook;
    const std::string where = dir;
    session = std::make_unique<TerminalSession>(
        std::vector<std::string>{HALVERIN_BINARY, "--port", "1=" + sim.device(), "--port",
                                 "2=/nonexistent/tty"},
        rows, 80, [where, term] {
          if (chdir(where.c_str()) != 0) _exit(126);
          if (!term.empty()) setenv("TERM", term.c_str(), 1);
          setenv("SHELL", "/bin/sh", 1);
          setenv("PS1", "$ ", 1);
          setenv("TZ", "UTC", 1);
        });
  }
  ~Run() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  int Polls() const {
    const std::string log = sim.Log();
    int polls = 0;
    for (std::size_t at = 0; (at = log.find("SH\nIF\n", at)) != std::string::npos; at += 6) ++polls;
    return polls;
  }

  SimulatorRun sim;
  std::filesystem::path dir;
  std::unique_ptr<TerminalSession> session;
};

bool WaitForRowText(TerminalSession& t, int row, const std::string& text) {
  for (int i = 0; i < 250; ++i) {
    if (t.Row(row).find(text) != std::string::npos) return true;
    t.Pump(20ms);
  }
  return false;
}

class Twins {
 public:
  explicit Twins(const std::string& logbook = "", const std::string& term = "")
      : tall_(kShortRows + 1, logbook, term), short_(kShortRows, logbook, term) {}

  TerminalSession& Tall() { return *tall_.session; }
  TerminalSession& Short() { return *short_.session; }

  void Send(const std::string& keys) {
    Tall().Send(keys);
    Short().Send(keys);
  }

  // Both show `text` on `row` (the step has happened in both).
  ::testing::AssertionResult Show(int row, const std::string& text) {
    for (TerminalSession* t : {&Tall(), &Short()})
      if (!WaitForRowText(*t, row, text))
        return ::testing::AssertionFailure() << "\"" << text << "\" not on row " << row << " of\n"
                                             << t->Screen();
    return ::testing::AssertionSuccess();
  }

  // Rows 1 to 24 of the short terminal as the tall one shows them, and its
  // cursor where the tall one has it while the operator types; both are
  // given a moment to settle, since the radio's answers come in their own time.
  ::testing::AssertionResult Same(const Ignored& ignored = {}) {
    std::string difference;
    for (int i = 0; i < 150; ++i) {
      difference = Difference(ignored);
      if (difference.empty()) return ::testing::AssertionSuccess();
      Tall().Pump(10ms);
      Short().Pump(10ms);
    }
    return ::testing::AssertionFailure() << difference << "\nat 25 rows:\n"
                                         << Tall().Screen() << "at 24 rows:\n"
                                         << Short().Screen();
  }

  // Until the main display waits for a key again: its prompt row empty and
  // the status poll after the command gone out, in both.
  ::testing::AssertionResult BackAtTheKeyWait(int tall_polls, int short_polls) {
    const std::pair<Run*, int> runs[] = {{&tall_, tall_polls}, {&short_, short_polls}};
    for (const auto& [run, before] : runs) {
      bool back = false;
      for (int i = 0; i < 250 && !back; ++i) {
        back = run->session->Row(13).find_first_not_of(' ') == std::string::npos &&
               run->Polls() > before;
        if (!back) run->session->Pump(20ms);
      }
      if (!back) return ::testing::AssertionFailure() << "not back at\n" << run->session->Screen();
    }
    return ::testing::AssertionSuccess();
  }

  // Sends keys that end in a return to the main display's key wait.
  ::testing::AssertionResult SendAndWaitForTheKeyWait(const std::string& keys) {
    const int tall = tall_.Polls(), shorter = short_.Polls();
    Send(keys);
    return BackAtTheKeyWait(tall, shorter);
  }

  ::testing::AssertionResult ReachLive() {
    for (TerminalSession* t : {&Tall(), &Short()})
      if (!ReachLiveDisplay(*t)) return ::testing::AssertionFailure() << t->Screen();
    return Same();
  }

  const Run& TallRun() const { return tall_; }
  const Run& ShortRun() const { return short_; }

 private:
  std::string Difference(const Ignored& ignored) {
    for (int row = 1; row <= kShortRows; ++row)
      for (int col = 1; col <= 80; ++col) {
        if (ignored && ignored(row, col)) continue;
        if (!SameCell(Tall().Cell(row, col), Short().Cell(row, col)))
          return "row " + std::to_string(row) + " differs from column " + std::to_string(col) +
                 ":\n  25 rows: " + Tall().Row(row) + "\n  24 rows: " + Short().Row(row);
      }
    if (Tall().CursorVisible() != Short().CursorVisible()) return "the cursor's visibility differs";
    // A terminal that cannot hide the cursor has it wait in its own
    // bottom-right corner.
    const bool both_in_the_corner = Tall().CursorRow() == kShortRows + 1 &&
                                    Short().CursorRow() == kShortRows && Tall().CursorCol() == 80 &&
                                    Short().CursorCol() == 80;
    if (Tall().CursorVisible() && !both_in_the_corner &&
        (Tall().CursorRow() != Short().CursorRow() || Tall().CursorCol() != Short().CursorCol()))
      return "the cursor stands elsewhere";
    return "";
  }

  Run tall_;
  Run short_;
};

// The frame's date-and-time overlay, the contacts' date and time.
bool DateTimeOverlay(int row, int col) { return row == 10 && col >= 26 && col <= 55; }
bool ContactClock(int row, int col) { return row >= 4 && row <= 21 && col >= 10 && col <= 33; }

TEST(ShortTerminal, IntroductionAndThePortErrorScreen) {
  Twins twins;
  ASSERT_TRUE(twins.Show(23, "Comport (3)"));
  EXPECT_TRUE(twins.Same());
  twins.Send("2");
  ASSERT_TRUE(twins.Show(16, " Press C to continue or Q to quit. "));
  EXPECT_TRUE(twins.Same());
  twins.Send("c");
  ASSERT_TRUE(twins.Show(22, " Which Comport"));
  EXPECT_TRUE(twins.Same());
}

TEST(ShortTerminal, MainDisplayWithBothLegendPagesAndTheOneKeyViews) {
  Twins twins;
  ASSERT_TRUE(twins.ReachLive());
  EXPECT_EQ(twins.Short().Text(24, 2, 14), "F10: XMIT/RCVE");
  EXPECT_EQ(twins.Short().Text(24, 60, 20), "PAGE DN: NEXT SCREEN");
  twins.Send(kPgDn);
  ASSERT_TRUE(twins.Show(21, "  PAGE UP: FIRST SCREEN"));
  EXPECT_TRUE(twins.Same());
  twins.Send(kPgUp);
  ASSERT_TRUE(twins.Show(24, "F10: XMIT/RCVE"));
  EXPECT_TRUE(twins.Same());
  for (const std::string& key : {std::string("s"), std::string("r"), std::string("m")}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(twins.SendAndWaitForTheKeyWait(key));
    EXPECT_TRUE(twins.Same());
  }
  twins.Send(kAltT);
  ASSERT_TRUE(twins.Show(10, ":"));
  EXPECT_TRUE(twins.Same(DateTimeOverlay));
  ASSERT_TRUE(twins.Show(10, "KENWOOD HF TRANSCEIVER TS-450S"));
  EXPECT_TRUE(twins.Same());
}

// Each dialog on the prompt row, step by step: the keys, then what the
// prompt row shows once they are taken (empty: back at the key wait).
TEST(ShortTerminal, EveryDialogOfTheMainDisplay) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> steps;
  } dialogs[] = {
      {"receive source", {{kF1, "FUNCTION:"}, {"1", ""}}},
      {"transmit source", {{kF2, "FUNCTION:"}, {"1", ""}}},
      {"memory channel", {{kF3, "MEMORY CHANNEL"}, {"0", "MEMORY CHANNEL"}, {"5", ""}}},
      {"mode", {{kF4, "MODE:"}, {"2", ""}}},
      {"filters", {{"f", "8.83 I.F."}, {"1", "455 I.F."}, {"2", ""}}},
      {"cw pitch", {{"p", "CW PITCH:"}, {"3", ""}}},
      {"vfo a", {{"a", "ENTER VFO:A FREQUENCY"}, {"14.2", "14.2"}, {"\r", ""}}},
      {"vfo b", {{"b", "ENTER VFO:B FREQUENCY"}, {"7.05\r", ""}}},
      {"store, dump", {{"c", "(D)UMP ACTIVE VFO"}, {"d", "Store displayed PL Tone"}, {"n", ""}}},
      {"store, keyed",
       {{"c", "(D)UMP ACTIVE VFO"}, {"k", "FREQUENCY"}, {"21.3\r", "MODE:"}, {"1", ""}}},
      {"logbook entry",
       {{kAltE, "ENTER CALLSIGN"},
        {"N0CALL", "N0CALL"},
        {"\r", "Signal Report"},
        {"59\r", "NOTES (60 chars max)"},
        {"first one\r", ""}}},
      {"quit with a contact not in the logbook", {{"q", "NOT IN THE LOGBOOK"}, {kEsc, ""}}},
      {"reset with a contact not in the logbook", {{"!", "NOT IN THE LOGBOOK"}, {kEsc, ""}}},
  };
  Twins twins;
  ASSERT_TRUE(twins.ReachLive());
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    for (const auto& [keys, shown] : dialog.steps) {
      SCOPED_TRACE(::testing::PrintToString(keys));
      if (shown.empty()) {
        ASSERT_TRUE(twins.SendAndWaitForTheKeyWait(keys));
      } else {
        twins.Send(keys);
        ASSERT_TRUE(twins.Show(13, shown));
      }
      EXPECT_TRUE(twins.Same());
    }
  }
}

std::string LogbookOf(int contacts) {
  std::ostringstream file;
  for (int i = 0; i < contacts; ++i)
    file << "K" << i << "ABC, 14.195.00,USB,01-15-1995,14:30:0" << i % 10 << ",59,contact " << i
         << "\r\n";
  return file.str();
}

TEST(ShortTerminal, LogbookAndSessionLogOverAPageBreak) {
  Twins twins(LogbookOf(12));
  ASSERT_TRUE(twins.ReachLive());

  twins.Send(kAltD);
  ASSERT_TRUE(twins.Show(2, "(C)ontinue   or   (A)bort"));
  EXPECT_EQ(twins.Short().Text(21, 1, 16), "NOTES: contact 8");
  EXPECT_TRUE(twins.Same());
  twins.Send("c");
  ASSERT_TRUE(twins.Show(1, " END OF LOG "));
  EXPECT_TRUE(twins.Same());
  ASSERT_TRUE(twins.SendAndWaitForTheKeyWait(" "));
  EXPECT_TRUE(twins.Same());

  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    twins.Send(kAltE);
    ASSERT_TRUE(twins.Show(13, "ENTER CALLSIGN"));
    twins.Send("W" + std::to_string(i) + "XYZ\r");
    ASSERT_TRUE(twins.Show(13, "Signal Report"));
    twins.Send("57\r");
    ASSERT_TRUE(twins.Show(13, "NOTES (60 chars max)"));
    ASSERT_TRUE(twins.SendAndWaitForTheKeyWait("note " + std::to_string(i) + "\r"));
  }
  twins.Send(kAltV);
  ASSERT_TRUE(twins.Show(2, "(C)ontinue   or   (A)bort"));
  EXPECT_EQ(twins.Short().Text(21, 1, 13), "NOTES: note 8");
  EXPECT_TRUE(twins.Same(ContactClock));
  twins.Send("c");
  ASSERT_TRUE(twins.Show(1, " END OF SESSION "));
  EXPECT_TRUE(twins.Same(ContactClock));
  ASSERT_TRUE(twins.SendAndWaitForTheKeyWait(" "));
  EXPECT_TRUE(twins.Same());

  // Appended, then the logbook of 22 lists a second page break; A ends it.
  ASSERT_TRUE(twins.SendAndWaitForTheKeyWait(kAltA));
  EXPECT_TRUE(twins.Same());
  twins.Send(kAltD);
  ASSERT_TRUE(twins.Show(2, "(C)ontinue   or   (A)bort"));
  twins.Send("c");
  ASSERT_TRUE(twins.Show(21, "NOTES: note 5"));
  EXPECT_TRUE(twins.Same(ContactClock));
  twins.Send("a");
  ASSERT_TRUE(twins.Show(1, " END OF LOG "));
  EXPECT_TRUE(twins.Same(ContactClock));
  ASSERT_TRUE(twins.SendAndWaitForTheKeyWait(" "));
  EXPECT_TRUE(twins.Same());
}

TEST(ShortTerminal, UtilitiesMenuFileNameDialogChannelGridAndEditor) {
  Twins twins;
  ASSERT_TRUE(twins.ReachLive());
  const std::vector<std::pair<std::string, std::pair<int, std::string>>> steps = {
      {"u", {21, "(4) Return"}},
      {"2", {2, "FILENAME"}},
      {"a,b\r", {3, "Redo from start"}},
      {"dx\r", {2, "ACCEPT FILENAME"}},
      {"n", {2, "FILENAME"}},
      {"dx\r", {2, "ACCEPT FILENAME"}},
      {"y", {2, "ENTER MEMORY CHANNEL #"}},
      {"1", {2, "ENTER MEMORY CHANNEL #"}},
      {"9", {2, "FREQUENCY"}},
      {"14.195\r", {2, "MODE:"}},
      {"2", {2, "LOCKOUT"}},
      {"0", {2, "NOTES (70 chars max)"}},
      {"a note\r", {23, "14.19500 USB"}},
      {"s", {24, "F10: XMIT/RCVE"}},
      {"u", {21, "(4) Return"}},
      {"3", {2, "FILENAME"}},
      {"dx\r", {2, "ACCEPT FILENAME"}},
      {"y", {2, "PRESS ANY KEY TO RESUME"}},
      {" ", {2, "MODIFY MEMORY CHANNEL #"}},
      {kEsc, {24, "F10: XMIT/RCVE"}},
      {"u", {21, "(4) Return"}},
      {"1", {2, "FILENAME"}},
      {"nofile\r", {2, "ACCEPT FILENAME"}},
      {"y", {2, "FILE NOT FOUND ERROR"}},
      {kEsc, {2, "FILENAME"}},
      {"dx\r", {2, "ACCEPT FILENAME"}},
      {kEsc, {24, "F10: XMIT/RCVE"}},
      {"u", {21, "(4) Return"}},
      {"4", {24, "F10: XMIT/RCVE"}},
  };
  for (const auto& [keys, shown] : steps) {
    SCOPED_TRACE(::testing::PrintToString(keys));
    twins.Send(keys);
    ASSERT_TRUE(twins.Show(shown.first, shown.second));
    EXPECT_TRUE(twins.Same());
  }
}

// A vt100 has no colours, and its bottom-right cell, now on row 24, cannot
// be written as the others without scrolling.
TEST(ShortTerminal, OnAVt100TheLegendAndTheGridStayWhole) {
  Twins twins("", "vt100");
  ASSERT_TRUE(twins.ReachLive());
  EXPECT_EQ(twins.Short().Text(24, 60, 20), "PAGE DN: NEXT SCREEN");
  twins.Send(kPgDn);
  ASSERT_TRUE(twins.Show(21, "  PAGE UP: FIRST SCREEN"));
  EXPECT_TRUE(twins.Same());
  twins.Send(kPgUp);
  ASSERT_TRUE(twins.Show(24, "PAGE DN: NEXT SCREEN"));
  EXPECT_TRUE(twins.Same());
  twins.Send("u");
  ASSERT_TRUE(twins.Show(21, "(4) Return"));
  EXPECT_TRUE(twins.Same());
  twins.Send("2");
  ASSERT_TRUE(twins.Show(2, "FILENAME"));
  twins.Send("dx\r");
  ASSERT_TRUE(twins.Show(2, "ACCEPT FILENAME"));
  twins.Send("y");
  ASSERT_TRUE(twins.Show(23, " 99 "));
  EXPECT_TRUE(twins.Same());
}

// The shell gets the normal screen with the program's last picture, and the
// end leaves it cleared: at 24 rows nothing of a 25th lands on row 24.
TEST(ShortTerminal, ShellAndQuit) {
  Twins twins;
  ASSERT_TRUE(twins.ReachLive());
  twins.Send(kAltS);
  ASSERT_TRUE(twins.Show(2, "Enter 'EXIT' to return to HALVERIN"));
  EXPECT_TRUE(twins.Same([](int row, int) { return row > 2; }));
  EXPECT_EQ(twins.Short().Row(24).find_first_not_of(' '), std::string::npos)
      << twins.Short().Screen();
  twins.Send("exit\r");
  ASSERT_TRUE(twins.Show(24, "F10: XMIT/RCVE"));
  EXPECT_TRUE(twins.Same());
  twins.Send("q");
  EXPECT_EQ(twins.Tall().WaitForExit(), 0);
  EXPECT_EQ(twins.Short().WaitForExit(), 0);
  EXPECT_TRUE(twins.Same());
}

// One column short, the notice: what it needs, and the way out, which ends
// the run at once (a contact not yet in the logbook goes there first, since
// no question can be shown); other keys, a Q inside an escape sequence
// included, do nothing.
struct InScratch {
  InScratch() {
    char name[] = "/tmp/halverin-e2e-noticeXXXXXX";
    dir = mkdtemp(name);
  }
  ~InScratch() { std::filesystem::remove_all(dir); }
  std::function<void()> There() const {
    const std::string where = dir;
    return [where] {
      if (chdir(where.c_str()) != 0) _exit(126);
    };
  }
  std::filesystem::path dir;
};

TEST(ShortTerminal, BelowEightyByTwentyFourTheNoticeAndItsWayOut) {
  const struct {
    const char* name;
    std::string key;
    int exit_status;
  } cases[] = {{"Q", "Q", 0}, {"q", "q", 0}, {"Ctrl-C", "\x03", 128 + SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorRun sim;
    TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 24, 79);
    ASSERT_TRUE(t.WaitForScreenText("at least 80 x 24 characters; this one has 79 x 24."))
        << t.Screen();
    EXPECT_TRUE(t.WaitForScreenText("Press Q or Ctrl-C to quit.")) << t.Screen();
    EXPECT_TRUE(t.WaitForScreenText("make the window larger")) << t.Screen();
    t.Send("1z" + kF2 + "\x1bq");  // the port digit too: nothing acts here
    t.Pump(200ms);
    EXPECT_EQ(t.WaitForExit(0ms), std::nullopt);
    t.Send(c.key);
    EXPECT_EQ(t.WaitForExit(), c.exit_status) << t.Screen();
    EXPECT_EQ(sim.Log().find("AI1"), std::string::npos) << "the port question was answered";
  }
}

TEST(ShortTerminal, QAtTheNoticeKeepsTheSessionsContacts) {
  InScratch scratch;
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 24, 80, scratch.There());
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Send(kAltE);
  ASSERT_TRUE(WaitForRowText(t, 13, "ENTER CALLSIGN")) << t.Screen();
  t.Send("N0KEPT\r");
  ASSERT_TRUE(WaitForRowText(t, 13, "Signal Report")) << t.Screen();
  t.Send("59\r");
  ASSERT_TRUE(WaitForRowText(t, 13, "NOTES")) << t.Screen();
  t.Send("\r");
  t.Pump(300ms);
  t.Resize(24, 79);
  ASSERT_TRUE(t.WaitForScreenText("Press Q or Ctrl-C to quit.")) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
  std::ifstream logbook(scratch.dir / "logbook.lgb");
  std::stringstream text;
  text << logbook.rdbuf();
  EXPECT_NE(text.str().find("N0KEPT,"), std::string::npos) << text.str();
}

// Growing from 24 rows to 25 shows the last row as a 25-row start does.
TEST(ShortTerminal, GrowingToTwentyFiveRowsShowsTheLastRow) {
  Twins twins;
  ASSERT_TRUE(twins.ReachLive());
  twins.Send("u");
  ASSERT_TRUE(twins.Show(21, "(4) Return"));
  twins.Short().Resize(kShortRows + 1, 80);
  ASSERT_TRUE(twins.Same());
  auto last_row_same = [&twins] {
    for (int col = 1; col <= 80; ++col)
      if (!SameCell(twins.Tall().Cell(25, col), twins.Short().Cell(25, col))) return false;
    return true;
  };
  for (int i = 0; i < 100 && !last_row_same(); ++i) twins.Short().Pump(20ms);
  EXPECT_TRUE(last_row_same()) << twins.Short().Screen();
}

}  // namespace
}  // namespace halverin::e2e
