// SPDX-License-Identifier: GPL-3.0-or-later
// What the operator is left with when the program hands the terminal over:
// to the shell, and at the end of the run. The terminal has been used before
// the program starts, so its earlier output would show through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

std::string EarlierOutput() {
  std::string text;
  for (int line = 1; line <= 30; ++line)
    text += "earlier output, line " + std::to_string(line) + "\r\n";
  return text + "$ ";
}

struct Colors {
  int fg, bg;
  bool operator==(const Colors&) const = default;
};

Colors ColorsAt(const TerminalSession& t, int row, int col) {
  const ShownCell cell = t.Cell(row, col);
  return {cell.fg, cell.bg};
}

void PlainShell() {
  setenv("SHELL", "/bin/sh", 1);
  setenv("PS1", "sh> ", 1);
}

TerminalSession OnUsedTerminal(const std::vector<std::string>& argv) {
  return TerminalSession(AfterEarlierOutput(EarlierOutput(), argv), 25, 80, PlainShell);
}

// Every cell blank in these colours, but the ones given.
void ExpectClearedBut(const TerminalSession& t, Colors colors, int text_row = 0,
                      const std::string& text = "") {
  int wrong = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (row == text_row && col <= static_cast<int>(text.size())) continue;
      const bool blank = t.Text(row, col, 1) == " " && ColorsAt(t, row, col).bg == colors.bg;
      if (!blank && ++wrong <= 3)
        ADD_FAILURE() << "row " << row << " col " << col << "\n" << t.Screen();
    }
  }
}

TEST(NormalScreen, AltSStartsTheShellOnAClearedWhiteOnBlackScreen) {
  SimulatorRun sim;
  TerminalSession t = OnUsedTerminal({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
  t.Send("1");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  t.Send("\x1bs");
  const std::string banner = "Enter 'EXIT' to return to HALVERIN";
  ASSERT_TRUE(t.WaitForText(4, 1, "sh> ")) << "the prompt on a line of its own\n" << t.Screen();
  EXPECT_EQ(t.Text(2, 1, 35), banner + " ");
  EXPECT_EQ(t.Text(3, 1, 12), "(type exit) ");
  EXPECT_EQ(ColorsAt(t, 2, 1), (Colors{15, 0}));
  EXPECT_EQ(ColorsAt(t, 3, 1), (Colors{15, 0}));
  for (int row = 1; row <= 25; ++row) {
    const int text_len = row == 2 ? 34 : row == 3 ? 11 : row == 4 ? 4 : 0;
    for (int col = text_len + 1; col <= 80; ++col)
      EXPECT_TRUE(t.Text(row, col, 1) == " " && ColorsAt(t, row, col).bg == 0)
          << "row " << row << " col " << col << "\n"
          << t.Screen();
  }
  EXPECT_TRUE(t.CursorVisible()) << "the shell has the cursor";
  EXPECT_EQ(t.CursorRow(), 4);
  EXPECT_EQ(t.CursorCol(), 5);
  t.Send("exit\r");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  EXPECT_FALSE(t.CursorVisible()) << "hidden again on the main display";
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// Q from the main display and Q in the port dialog end alike.
TEST(NormalScreen, QuitLeavesAClearedLightGreyScreenWithTheCursorAtTheTopLeft) {
  for (const bool from_port_dialog : {false, true}) {
    SCOPED_TRACE(from_port_dialog ? "port dialog" : "main display");
    SimulatorRun sim;
    TerminalSession t = OnUsedTerminal(
        {HALVERIN_BINARY, "--port", from_port_dialog ? "2=/nonexistent/tty" : "1=" + sim.device()});
    ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
    if (from_port_dialog) {
      t.Send("2");
      ASSERT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << t.Screen();
    } else {
      t.Send("1");
      ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
    }
    t.Send("q");
    ASSERT_EQ(t.WaitForExit(), from_port_dialog ? 1 : 0);
    // After the port dialog the program says on the cleared screen why the
    // port failed, so the cursor stands below that line.
    const std::string told = from_port_dialog ? "halverin: /nonexistent/tty" : "";
    EXPECT_EQ(t.Text(1, 1, static_cast<int>(told.size())), told);
    const int told_row = from_port_dialog ? 1 : 0;
    const std::string row1 = t.Row(1);
    ExpectClearedBut(t, {7, 0}, told_row, row1.substr(0, row1.find_last_not_of(' ') + 1));
    EXPECT_EQ(ColorsAt(t, 1, 80), (Colors{7, 0}));
    EXPECT_EQ(ColorsAt(t, 25, 80), (Colors{7, 0}));
    EXPECT_EQ(t.CursorRow(), 1 + told_row);
    EXPECT_EQ(t.CursorCol(), 1);
    EXPECT_TRUE(t.CursorVisible()) << "the cursor is given back";
  }
}

struct CursorStep {
  const char* keys;
  bool visible;  // once the program waits after them
  int row, col;  // where it stands when visible
};

// Shown only where the operator types, hidden everywhere else.
TEST(NormalScreen, TheCursorShowsOnlyWhereTheOperatorTypes) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
  EXPECT_FALSE(t.CursorVisible()) << "at the port question";
  t.Send("1");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  const CursorStep steps[] = {
      {"", false, 0, 0},
      {"a", true, 13, 47},
      {"7", true, 13, 48},
      {"\r", false, 0, 0},
      {"\x1bOR", true, 13, 37},
      {"1", true, 13, 38},
      {"2", false, 0, 0},
      {"\x1bOP", false, 0, 0},
      {"1", false, 0, 0},
      {"\x1b"
       "e",
       true, 13, 19},
      {"W1AW\r", true, 13, 23},
      {"59\r", true, 13, 24},
      {"\r", false, 0, 0},
  };
  for (const CursorStep& step : steps) {
    t.Send(step.keys);
    t.Pump(250ms);
    // A loaded machine may need longer.
    for (int i = 0; i < 100 && t.CursorVisible() != step.visible; ++i) t.Pump(20ms);
    EXPECT_EQ(t.CursorVisible(), step.visible) << "after " << step.keys << "\n" << t.Screen();
    if (!step.visible) continue;
    EXPECT_EQ(t.CursorRow(), step.row) << "after " << step.keys;
    EXPECT_EQ(t.CursorCol(), step.col) << "after " << step.keys;
  }
}

}  // namespace
}  // namespace halverin::e2e
