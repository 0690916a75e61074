// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of the terminal and gives back: Alt as an ESC
// prefix while it shows its screen, the terminal's own setting whenever
// another program has the terminal, and no terminfo delay written as text.
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>
#include <termios.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

const std::string kSaveAndSet = "\x1b[?1036s\x1b[?1036h";
const std::string kRestore = "\x1b[?1036r";

// The mode requests in the order they were written: "set" or "restore".
std::vector<std::string> ModeRequests(const std::string& output) {
  std::vector<std::string> seen;
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output.compare(at, kSaveAndSet.size(), kSaveAndSet) == 0) seen.push_back("set");
    if (output.compare(at, kRestore.size(), kRestore) == 0) seen.push_back("restore");
  }
  return seen;
}

void PlainShell() {
  setenv("SHELL", "/bin/sh", 1);
  setenv("PS1", "sh> ", 1);
}

TEST(TerminalModes, AltAsEscapeIsAskedForAndGivenBackAroundTheShellAndAtTheEnd) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 25, 80, PlainShell);
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  EXPECT_EQ(ModeRequests(t.Output()), std::vector<std::string>{"set"});
  EXPECT_LT(t.Output().find(kSaveAndSet), t.Output().find("HALVERIN"))
      << "asked for before the first picture";

  t.Send("\x1bs");
  ASSERT_TRUE(t.WaitForScreenText("sh> ")) << t.Screen();
  const std::size_t prompt = t.Output().rfind("sh> ");
  EXPECT_LT(t.Output().rfind(kRestore), prompt) << "given back before the shell starts";
  t.Send("exit\r");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  t.Pump(100ms);
  EXPECT_EQ(ModeRequests(t.Output()), (std::vector<std::string>{"set", "restore", "set"}));

  t.Send("q");
  ASSERT_EQ(t.WaitForExit(), 0);
  EXPECT_EQ(ModeRequests(t.Output()),
            (std::vector<std::string>{"set", "restore", "set", "restore"}));
}

// The state letter of a process in /proc ("T" while stopped).
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t after_name = text.rfind(") ");
  return after_name == std::string::npos ? '?' : text[after_name + 2];
}

// Stopped from outside (SIGTSTP, as a job control shell's Ctrl-Z would), the
// program gives the terminal back as it found it and takes it again when it
// continues.
TEST(TerminalModes, AStopGivesTheTerminalBackAndContinuingTakesItAgain) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  kill(t.pid(), SIGTSTP);
  bool stopped = false;
  for (int i = 0; i < 100 && !stopped; ++i) {
    t.Pump(20ms);
    stopped = ProcessState(t.pid()) == 'T';
  }
  ASSERT_TRUE(stopped);
  t.Pump(100ms);
  EXPECT_EQ(ModeRequests(t.Output()), (std::vector<std::string>{"set", "restore"}));
  EXPECT_EQ(t.Modes().c_lflag & ICANON, static_cast<tcflag_t>(ICANON)) << "the shell's modes";
  kill(t.pid(), SIGCONT);
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  t.Pump(100ms);
  EXPECT_EQ(ModeRequests(t.Output()), (std::vector<std::string>{"set", "restore", "set"}));
  EXPECT_EQ(t.Modes().c_lflag & ICANON, 0u) << "raw again";
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// A terminal whose terminfo strings carry delays ("$<50>" in vt100's clear):
// quitting from the main display and from the port dialog writes none as text.
TEST(TerminalModes, OnAVt100NoDelayIsWrittenAsText) {
  for (const bool from_port_dialog : {false, true}) {
    SCOPED_TRACE(from_port_dialog ? "port dialog" : "main display");
    SimulatorRun sim;
    TerminalSession t(
        {HALVERIN_BINARY, "--port", from_port_dialog ? "1=/nonexistent/tty" : "1=" + sim.device()},
        25, 80, [] { setenv("TERM", "vt100", 1); });
    ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
    t.Send("1");
    if (from_port_dialog)
      ASSERT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << t.Screen();
    else
      ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
    t.Send("q");
    ASSERT_TRUE(t.WaitForExit().has_value()) << t.Screen();
    EXPECT_EQ(t.Output().find("$<"), std::string::npos) << t.Screen();
    EXPECT_EQ(t.Screen().find('$'), std::string::npos) << t.Screen();
  }
}

// NO_COLOR: the picture of a terminal without colours, on one that has them.
TEST(TerminalModes, NoColorDrawsWithoutColours) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 25, 80,
                    [] { setenv("NO_COLOR", "1", 1); });
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  int coloured = 0;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const ShownCell cell = t.Cell(row, col);
      if ((cell.fg != -1 || cell.bg != -1) && ++coloured <= 3)
        ADD_FAILURE() << "row " << row << " col " << col << " fg " << cell.fg << " bg " << cell.bg;
    }
  EXPECT_TRUE(t.Cell(12, 28).reverse) << "the title bar stands out as reverse video";
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// Without colours the red marks of the display window stay apart from the
// white beside them, on a terminal without colours and under NO_COLOR alike;
// a vt100, which cannot hide the cursor, keeps it out of the bars.
TEST(TerminalModes, WithoutColoursTheRedMarksStandOutAndTheCursorStaysOutOfTheBars) {
  const struct {
    const char* name;
    const char* term;
    bool no_color;
  } cases[] = {{"vt100", "vt100", false}, {"NO_COLOR", "xterm-256color", true}};
  for (const auto& c : cases) {
    SimulatorRun sim;
    TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 25, 80, [&c] {
      setenv("TERM", c.term, 1);
      if (c.no_color) setenv("NO_COLOR", "1", 1);
    });
    ASSERT_TRUE(ReachLiveDisplay(t)) << c.name << "\n" << t.Screen();
    t.Pump(200ms);
    EXPECT_EQ(t.Text(8, 34, 23), "■■■■■■■■■■■■■■■■■■■■■■■") << c.name << "\n" << t.Screen();
    EXPECT_TRUE(t.Cell(8, 45).reverse) << c.name << ": the passband's centre mark";
    EXPECT_FALSE(t.Cell(8, 44).reverse) << c.name;
    EXPECT_FALSE(t.Cell(8, 46).reverse) << c.name;
    for (int col = 14; col <= 23; ++col)
      EXPECT_TRUE(t.Cell(3, col).reverse) << c.name << ": the S-meter's red zone, col " << col;
    EXPECT_FALSE(t.Cell(3, 13).reverse) << c.name;
    if (!t.CursorVisible()) continue;  // hidden: wherever it is, nobody sees it
    EXPECT_EQ(t.CursorRow(), 25) << c.name;
    EXPECT_EQ(t.CursorCol(), 80) << c.name;
    t.Send("q");
    EXPECT_EQ(t.WaitForExit(), 0);
  }
}

// In a locale that is not UTF-8 nothing of UTF-8 reaches the terminal: the
// lines, blocks and arrows come from its line-drawing set, and after the end
// the picture left on the normal screen keeps to ASCII too.
TEST(TerminalModes, AnotherCharacterSetThanUtf8GetsTheLineDrawingSet) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 25, 80, [] {
    setenv("LANG", "C", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
  });
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(200ms);
  const std::string& out = t.Output();
  const auto utf8 = std::find_if(out.begin(), out.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  EXPECT_EQ(utf8, out.end()) << "UTF-8 at byte " << (utf8 - out.begin());
  EXPECT_NE(out.find("\x1b(0"), std::string::npos) << "the line-drawing set is never chosen";
  // The terminal shows the set's glyphs: the S-meter's scale and the
  // passband's blocks.
  EXPECT_EQ(t.Text(3, 6, 4), "─┬─┬") << t.Screen();
  EXPECT_EQ(t.Text(5, 6, 3), "└──") << t.Screen();
  EXPECT_EQ(t.Text(8, 34, 1), t.Text(8, 45, 1)) << t.Screen();
  EXPECT_NE(t.Text(8, 34, 1), " ") << t.Screen();
  EXPECT_NE(t.Text(8, 34, 1), "?") << t.Screen();
  const std::size_t before_end = out.size();
  t.Send("q");
  ASSERT_EQ(t.WaitForExit(), 0) << t.Screen();
  EXPECT_EQ(std::find_if(out.begin() + static_cast<long>(before_end), out.end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
            out.end());
}

}  // namespace
}  // namespace halverin::e2e
