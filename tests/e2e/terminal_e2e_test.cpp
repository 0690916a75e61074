// SPDX-License-Identifier: GPL-3.0-or-later
// What reaches the terminal: every character and colour as its glyph, a
// screen that survives shrinking, and a clear refusal of terminals that
// cannot show it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"
#include "os/terminal_presenter.h"
#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace halverin::e2e {
namespace {

bool Cooked(const termios& modes) { return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO); }

constexpr int kFirstRow = 2;
constexpr int kPerRow = 64;

// Every byte once, each in another colour, from `shift` on; row 1 stays blank
// so a stray line feed or backspace shows as moved text.
void DrawAllBytes(TextScreen& screen, int shift) {
  for (int i = 0; i < 256; ++i) {
    const int byte = (i + shift) % 256;
    screen.Locate(kFirstRow + i / kPerRow, 1 + i % kPerRow);
    screen.Color(byte % 32, (byte / 32) % 8);
    screen.Print(std::string(1, static_cast<char>(byte)));
  }
  screen.Locate(20, 10);
}

std::string ExpectedRow(int row, int shift) {
  std::string text;
  for (int col = 1; col <= kScreenCols; ++col) {
    const int i = (row - kFirstRow) * kPerRow + (col - 1);
    const bool drawn = row >= kFirstRow && col <= kPerRow && i < 256;
    AppendUtf8(text, drawn ? Cp437ToUnicode(static_cast<unsigned char>((i + shift) % 256)) : U' ');
  }
  return text;
}

int PresentAllBytesTwice() {
  TextScreen screen;
  DrawAllBytes(screen, 0);
  TerminalPresenter presenter(screen);
  presenter.Present();
  char key;
  if (read(STDIN_FILENO, &key, 1) != 1) return 3;
  DrawAllBytes(screen, 1);  // every cell changes: the presenter's update path
  presenter.Present();
  if (read(STDIN_FILENO, &key, 1) != 1) return 4;
  return 0;
}

// Control bytes 1-31 and 127 must come out as their glyphs; written raw they
// would move the cursor, ring, or start an escape sequence.
TEST(Terminal, EveryCharacterInEveryColourShowsAsItsGlyph) {
  TerminalSession t(ChildBody{PresentAllBytesTwice});
  for (int shift : {0, 1}) {
    ASSERT_TRUE(t.WaitForText(kFirstRow + 3, 1, ExpectedRow(kFirstRow + 3, shift))) << t.Screen();
    for (int row = 1; row <= kScreenRows; ++row)
      EXPECT_EQ(t.Row(row), ExpectedRow(row, shift)) << "row " << row << " of frame " << shift;
    for (int i = 0; i < 256; ++i) {
      const bool blinks = (i + shift) % 256 % 32 >= 16;
      EXPECT_EQ(t.Blinking(kFirstRow + i / kPerRow, 1 + i % kPerRow), blinks)
          << "byte " << (i + shift) % 256;
    }
    t.Send("x");
  }
  EXPECT_EQ(t.WaitForExit(), 0);
}

TEST(Terminal, ShrinkingHidesTheScreenAndDropsTheKeysTypedMeanwhile) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Resize(20, 60);  // the kernel sends SIGWINCH
  ASSERT_TRUE(t.WaitForScreenText("Press Q or Ctrl-C to quit.")) << t.Screen();
  EXPECT_EQ(t.Screen().find("VFO A"), std::string::npos) << t.Screen();
  t.Send("z");  // nobody can see what it would do
  t.Pump(100ms);
  t.Send("!\x1bOQ\x1b[A");  // reset, F2 (its bytes hold a Q), Up
  t.Pump(300ms);
  EXPECT_EQ(sim.Log().find("\nid\n"), std::string::npos) << "a key acted on a hidden screen";
  t.Resize(25, 80);
  EXPECT_TRUE(WaitForVfoA(t)) << t.Screen();
  EXPECT_TRUE(t.WaitForText(15, 2, "F1:  RCVE SOURCE")) << t.Screen();
  t.Pump(300ms);
  EXPECT_EQ(t.WaitForExit(0ms), std::nullopt) << "a key typed meanwhile ended the run";
  EXPECT_EQ(t.Row(13).find("FUNCTION"), std::string::npos) << "the F2 typed meanwhile was kept";
  EXPECT_EQ(sim.Log().find("\nid\n"), std::string::npos) << "the Z typed meanwhile was kept";
  t.Send("z");
  EXPECT_TRUE(sim.WaitForLog("\nid\n")) << "a key typed on the screen was lost";
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

TEST(Terminal, TypesThatCannotShowTheScreenAreRefusedWithTheReason) {
  const struct {
    std::vector<std::string> argv;
    const char* reason;
  } cases[] = {
      {{"/usr/bin/env", "TERM=dumb", HALVERIN_BINARY}, "TERM=dumb cannot place the cursor"},
      {{"/usr/bin/env", "-u", "TERM", HALVERIN_BINARY}, "terminal type is not set"},
  };
  for (const auto& c : cases) {
    TerminalSession t(c.argv);
    EXPECT_EQ(t.WaitForExit(), 1) << c.reason;
    EXPECT_NE(t.Screen().find(c.reason), std::string::npos) << t.Screen();
    EXPECT_TRUE(Cooked(t.Modes())) << c.reason;
  }
}

}  // namespace
}  // namespace halverin::e2e
