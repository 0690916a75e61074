// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace halverin::test {
namespace {

// One round of questions to the radio, which goes out as a single write.
constexpr const char* kPoll = "FL;PT;SL; SH;IF;";

// No key is typed, so the run ends with the port question still on the screen and its cells can be
// read.
TEST(Introduction, ShowsTextsInTheirColours) {
  Scenario s;
  s.Run();
  EXPECT_EQ(s.Text(5, 27, 9), " HALVERIN");
  EXPECT_EQ(s.At(5, 28).fg, 11);
  EXPECT_EQ(s.Text(7, 26, 30), std::string(30, '\xC4'));
  // Foregrounds from 16 up blink: 23 is 7 blinking, 31 is 15 and 28 is 12.
  EXPECT_EQ(s.At(7, 26).fg, 23);
  EXPECT_EQ(s.At(7, 56).ch, ' ');
  EXPECT_EQ(s.Text(17, 3, 45), " Control Instruction Manual. Have fun and 73.");
  EXPECT_EQ(s.Text(22, 3, 22), " Which Comport is your");
  EXPECT_EQ(s.At(22, 3).fg, 14);
  EXPECT_EQ(s.Text(22, 25, 9), " IF-232C ");
  EXPECT_EQ(s.At(22, 26).fg, 31);
  // "connected to ?  Comport (" then the blinking 1.
  EXPECT_EQ(s.Text(22, 34, 26), "connected to ?  Comport (1");
  EXPECT_EQ(s.At(22, 59).fg, 31);
  EXPECT_EQ(s.Text(22, 60, 16), ")   Comport (2) ");
  // Column 73 holds the digit 2 and column 72 its bracket: the digit blinks, the bracket keeps the
  // colour of the question.
  EXPECT_EQ(s.At(22, 73).fg, 28);
  EXPECT_EQ(s.At(22, 72).fg, 14);
  EXPECT_EQ(s.Text(23, 50, 25), "Comport (3)   Comport (4)");
  EXPECT_EQ(s.At(23, 59).fg, 31);
  EXPECT_EQ(s.At(23, 73).fg, 28);
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(s.At(22, col).bg, 0);
  EXPECT_TRUE(s.port.events.empty()) << "nothing opened before the answer";
}

TEST(AskPort, IgnoresEverythingButOneToFour) {
  Scenario s;
  s.keyboard.typed = {"2"};  // typed while the screen was drawn: discarded
  // 0 and 5 lie just outside the range on either side. Had one of these keys or the early "2" been
  // taken, the first event would not be "open 3".
  s.Type("05aQ").Extended(59).Press("\x1b").Type("3");
  s.Run();
  ASSERT_FALSE(s.port.events.empty());
  EXPECT_EQ(s.port.events[0], "open 3");
}

TEST(StartUp, TestOpensThenSwitchesAutoInformationOnInFourWritesThenPolls) {
  Scenario s;
  s.Type("1");
  s.Run();
  // "AI1;" goes out one character per write, while the poll after it is one write. The first open
  // and close are the test of the port.
  const std::vector<std::string> expected{
      "open 1",  "close",   "open 1",  "write A",
      "write I", "write 1", "write ;", std::string("write ") + kPoll};
  EXPECT_EQ(s.port.events, expected);
}

// The test opening sees the introduction still on screen; the working
// opening comes after the main display and its first legend page.
TEST(StartUp, DrawsTheMainDisplayBetweenTheTestOpeningAndTheWorkingOne) {
  Scenario s;
  std::vector<std::string> seen;
  // Runs at each opening and samples three places that tell the two screens apart: the title, the
  // background of row 13 and the last legend line.
  s.port.on_open = [&s, &seen](char) {
    seen.push_back(s.Text(5, 27, 9) + "|" + std::to_string(s.At(13, 1).bg) + "|" +
                   s.Text(24, 2, 14));
    EXPECT_EQ(s.port.writes.size(), 0u) << "nothing sent before the working opening";
  };
  s.Type("1");
  s.Run();
  // The title, the prompt row's cyan and the last legend line.
  EXPECT_EQ(seen, (std::vector<std::string>{" HALVERIN|0|" + std::string(14, ' '),
                                            std::string(9, ' ') + "|3|F10: XMIT/RCVE"}));
}

TEST(MainLoop, SendsKeyTextAndIfAheadOfThePollAndStaysSilentOtherwise) {
  Scenario s;
  s.Type("1").Type("E").Press("\r").Extended(71);
  s.Run();
  // Each key's text and "IF;" share one write with the poll. The special key's text starts with a
  // zero byte, so its length of 5 is given; without it the string would end before its first
  // character.
  const std::vector<std::string> expected{kPoll, std::string("EIF;") + kPoll,
                                          std::string("\rIF;") + kPoll,
                                          std::string("\0GIF;", 5) + kPoll};
  EXPECT_EQ(s.WritesAfterStartUp(), expected);
}

TEST(PortFailure, MissingPortShowsDialogContinueRestartsQuitClears) {
  // The steps are queued and take place inside Run, in the order written. Port 2 stays missing, so
  // choosing it again after "c" brings the dialog back for "Q".
  Scenario s;
  s.port.missing = {'2'};
  s.Type("2").Type("x");  // ignored by the dialog
  s.Then([&] {
    EXPECT_EQ(s.Text(12, 3, 76),
              " An I/O ERROR was detected in trying to initialize the Comport you selected.");
    EXPECT_EQ(s.Text(14, 11, 60), " Choose alternate Comport and/or check wiring from IF-232C. ");
    EXPECT_EQ(s.Text(16, 23, 35), " Press C to continue or Q to quit. ");
    EXPECT_EQ(s.At(12, 4).fg, 15);
    EXPECT_EQ(s.At(12, 4).bg, 0);
  });
  s.Type("c");
  s.Then([&] { EXPECT_EQ(s.Text(5, 27, 9), " HALVERIN") << "introduction again"; });
  s.Type("2").Type("Q");
  EXPECT_EQ(s.Run(), 1);
  // Quitting from the dialog has to blank all 25 rows, put the colours back to 7 on 0 and send the
  // cursor home.
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(s.Text(row, 1, 80), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(s.At(1, 1).fg, 7);
  EXPECT_EQ(s.At(25, 80).bg, 0);
  EXPECT_EQ(s.screen.CursorRow(), 1);
  EXPECT_EQ(s.screen.CursorCol(), 1);
  EXPECT_FALSE(s.port.IsOpen());
}

TEST(PortFailure, ClearToSendDownStopsWhileSwitchingAutoInformationOn) {
  Scenario s;
  s.Type("1");
  s.Then([&] { s.port.cts_down = true; });  // never reached: the first write fails
  // Set before Run, so the opening works and the first character of "AI1;" is what fails. No key
  // answers the dialog, so it is still there to be read afterwards.
  s.port.cts_down = true;
  s.Run();
  EXPECT_EQ(s.Text(16, 23, 35), " Press C to continue or Q to quit. ");
  EXPECT_TRUE(s.port.writes.empty());
  EXPECT_FALSE(s.port.IsOpen());
}

TEST(PortFailure, DeviceVanishingMidRunOffersThePortAgain) {
  Scenario s;
  s.Type("1");
  s.RadioSends("IF00014250000000000000000000000200000080;");
  // The port fails after an answer has been read, so the dialog must also come up from the running
  // main loop, and quitting it gives status 1.
  s.Then([&] { s.port.hung_up = true; });
  s.Then([&] { EXPECT_EQ(s.Text(16, 23, 35), " Press C to continue or Q to quit. "); });
  s.Type("q");
  EXPECT_EQ(s.Run(), 1);
  EXPECT_FALSE(s.port.IsOpen());
}

TEST(MainLoop, QuitClosesThePortAndLeavesAClearedGreyScreen) {
  Scenario s;
  s.Type("1").Type("q");
  // Quitting from the main loop is status 0, unlike quitting from the port dialog.
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.port.events.back(), "close");
  EXPECT_EQ(s.At(13, 40).bg, 0);
  EXPECT_EQ(s.At(13, 40).fg, 7);
}

}  // namespace
}  // namespace halverin::test

namespace halverin::test {
namespace {

TEST(MainLoop, AgainstTheSimulatedRadioTheFirstPollFillsTheState) {
  Scenario s;
  s.WithSimulatedRadio().Type("1");
  s.Then([] {});
  s.Run();
  // Looks at the first write alone, so later polls do not matter to the test.
  EXPECT_EQ(s.WritesAfterStartUp().front(), kPoll);
  EXPECT_FALSE(s.port.incoming.size() > 0) << "every answer was read";
}

}  // namespace
}  // namespace halverin::test
