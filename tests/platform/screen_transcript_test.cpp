/*
 * Checks the text copy of a TextScreen: a blank screen gives an empty string, empty rows above
 * printed text stay as bare newlines, and code page bytes come out as UTF-8.
 */
#include "platform/screen_transcript.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halverin {
namespace {

TEST(ScreenTranscript, BlankScreenLeavesNothing) {
  TextScreen screen;
  EXPECT_EQ(ScreenTranscript(screen), "");
}

TEST(ScreenTranscript, ShellNoticeKeepsItsRow) {
  TextScreen screen;
  screen.Color(15, 0);
  screen.Cls();
  screen.Locate(2, 1);
  screen.Print("Enter 'EXIT' to return to HALVERIN");
  EXPECT_EQ(ScreenTranscript(screen), "\nEnter 'EXIT' to return to HALVERIN\n");
}

TEST(ScreenTranscript, CodePage437BecomesUtf8) {
  TextScreen screen;
  screen.Locate(1, 3);
  screen.Print("\xC4\xFE");
  screen.Locate(25, 80);
  screen.Print("\x10");
  const std::string text = ScreenTranscript(screen);
  // Two blanks, two glyphs of three bytes and the newline make 9.
  EXPECT_EQ(text.substr(0, 9), "  \xE2\x94\x80\xE2\x96\xA0\n");
  EXPECT_EQ(text.substr(text.size() - 4), "\xE2\x96\xBA\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

}  // namespace
}  // namespace halverin
