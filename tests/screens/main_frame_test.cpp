// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/main_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/show_date_time.h"
#include "screens/legend_pages.h"
#include "support/display_bench.h"
#include "support/screen_dump.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

// The whole main screen is redrawn over a filled screen and its regions, texts, colours and final
// cursor are checked; further tests cover clearing the prompt line and the date and time display.
// The MainScreen fixture does the filling and redrawing before each of its tests, which then read
// the result through a constant reference. The tests outside the fixture start from a DisplayBench
// of their own. For the date and time, screens captured at each pause show what stood there while
// the program waited, and the bench's screen shows what remained afterwards.
constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kGrey = 7, kLightCyan = 11, kWhite = 15;
const std::string kLegend = "KENWOOD HF TRANSCEIVER TS-450S";

std::string Blanks(int n) { return std::string(n, ' '); }

// The main screen as the redraw leaves it, before any answer.
struct MainScreen : ::testing::Test {
  void SetUp() override {
    // Whatever stood there before must go.
    b.screen.Color(14, 4);
    // All 25 rows are filled, unlike the legend tests, because the redraw is responsible for the
    // entire screen.
    for (int row = 1; row <= 25; ++row) {
      b.screen.Locate(row, 1);
      b.screen.Print(std::string(80, 'x'));
    }
    RedrawMainScreen(b.p.io.screen, b.p.state.frame.TuneStep);
  }
  // Must stay ahead of the reference below: members are initialised in declaration order, and s
  // binds to this object's screen.
  DisplayBench b;
  const TextScreen& s = b.screen;
};

TEST_F(MainScreen, MatchesTheReviewedPicture) {
  const std::string dump = DumpScreen(s, 1, 25);
  EXPECT_EQ(dump, Golden("main_screen", dump));
}

// The regions leave out cells with colours of their own. Row 1 is checked from column 3 to 78
// because the dots at columns 2 and 79 are black on grey, and the window's rows 6 to 8 are split
// around the step box at columns 26 to 34.
TEST_F(MainScreen, Regions) {
  struct Region {
    const char* name;
    int top, left, bottom, right, bg, fg = -1;  // -1: any foreground
  };
  const std::vector<Region> regions{
      {"panel above the window", 1, 3, 1, 78, kGrey, kBlue},
      {"panel left of the window", 2, 1, 8, 3, kGrey, kBlue},
      {"panel right of the window", 2, 78, 8, 80, kGrey, kBlue},
      {"panel below the window", 9, 1, 9, 80, kGrey, kBlue},
      {"panel left of the keys", 10, 1, 10, 3, kGrey, kBlue},
      {"panel between keys and legend", 10, 18, 10, 25, kGrey, kBlue},
      {"panel between legend and keys", 10, 56, 10, 63, kGrey, kBlue},
      {"panel right of the keys", 10, 78, 10, 80, kGrey, kBlue},
      {"panel bottom row", 11, 3, 11, 78, kGrey, kBlue},
      {"window", 2, 4, 5, 77, kBlack, kBlack},
      {"window left of the step box", 6, 4, 8, 25, kBlack, kBlack},
      {"window right of the step box", 6, 35, 8, 77, kBlack, kBlack},
      {"title bar", 12, 1, 12, 80, kBlue, kWhite},
      {"prompt line", 13, 1, 13, 80, kCyan, kBlack},
      {"legend area", 14, 1, 24, 80, kBlack},
      {"row 25", 25, 1, 25, 80, kBlack},
  };
  for (const Region& r : regions)
    EXPECT_TRUE(Painted(s, r.top, r.left, r.bottom, r.right, r.bg, r.fg)) << r.name;
  // The window spans columns 4 to 77, which makes 74 cells. Painted is given colours only, so the
  // blanks need a check of their own.
  EXPECT_EQ(s.Text(2, 4, 74), Blanks(74));
  EXPECT_EQ(s.Text(13, 1, 80), Blanks(80));
  EXPECT_EQ(s.Text(25, 1, 80), Blanks(80));
  EXPECT_EQ(s.Text(14, 1, 80), Blanks(80));
}

// The title bar is checked in three pieces that fill the row exactly: 27 blanks, 8 letters from
// column 28, and 45 blanks from column 36 to 80. The legend's 30 characters take columns 26 to 55
// of row 10.
TEST_F(MainScreen, TextsOfTheFrame) {
  const std::vector<Shown> texts{
      {1, 2, "\xF9", kBlack, kGrey},       {1, 79, "\xF9", kBlack, kGrey},
      {11, 2, "\xF9", kBlack, kGrey},      {11, 79, "\xF9", kBlack, kGrey},
      {6, 26, "[", kLightCyan, kBlack},    {6, 27, "10   HZ", kGrey, kBlack},
      {6, 34, "]", kLightCyan, kBlack},    {7, 27, "  inc  ", kWhite, kBlack},
      {10, 26, kLegend, kBlue, kGrey},     {12, 1, Blanks(27), kWhite, kBlue},
      {12, 28, "HALVERIN", kWhite, kBlue}, {12, 36, Blanks(45), kWhite, kBlue},
  };
  for (const Shown& t : texts) EXPECT_TRUE(Shows(s, t));
}

TEST_F(MainScreen, ThreeBlackKeysEachSideSetApartByGreyCells) {
  // Keys are four cells wide with one grey cell between them, so they start five apart: from 4
  // they cover 4-7, 9-12 and 14-17, with grey at 8 and 13. The right-hand group repeats this from
  // column 64.
  for (int first : {4, 64}) {
    for (int key = 0; key < 3; ++key)
      EXPECT_TRUE(Shows(s, {10, first + 5 * key, Blanks(4), kBlack, kBlack}))
          << first << " " << key;
    EXPECT_TRUE(Shows(s, {10, first + 4, " ", kGrey, kGrey}));
    EXPECT_TRUE(Shows(s, {10, first + 9, " ", kGrey, kGrey}));
  }
}

// The same values the page 1 legend test expects, so whatever the redraw does after the legend
// must put the cursor and colours back.
TEST_F(MainScreen, LeavesTheCursorAndColoursOfLegendPage1) {
  EXPECT_EQ(s.CursorRow(), 5);
  EXPECT_EQ(s.CursorCol(), 23);
  EXPECT_EQ(s.Fg(), kGrey);
  EXPECT_EQ(s.Bg(), kBlue);
}

// The step in force, which the program knows; the toggles, which it cannot.
TEST_F(MainScreen, RedrawShowsTheTuningStepInForceAndBlankToggles) {
  b.Feed(IfAnswer(IfParts{.split = '1'}) + "ID009;");
  // 100 is the step shown as 1 KHZ, which makes the unit 10 Hz. It differs from the 10 HZ shown by
  // the fixture's redraw, so a redraw that ignored its argument would fail.
  b.p.state.frame.TuneStep = 100;
  b.p.state.frame.ToggleState = 0;
  // Stale texts in a colour the frame does not use. The toggles must vanish, while the step must
  // come back in grey.
  for (auto [row, col, text] : {std::tuple{6, 27, "1   KHZ"},
                                {8, 13, "AIP"},
                                {3, 72, "SCAN"},
                                std::tuple{3, 52, "F.LOCK"}}) {
    b.screen.Locate(row, col);
    b.screen.Color(12, 0);
    b.screen.Print(text);
  }
  const std::string picture = DumpScreen(s, 1, 25);
  RedrawMainScreen(b.p.io.screen, b.p.state.frame.TuneStep);
  // The expected picture: a new bench already holds the main screen, so only the step text needs
  // changing.
  DisplayBench fresh;
  fresh.screen.Locate(6, 27);
  fresh.screen.Color(kGrey, kBlack);
  fresh.screen.Print("1   KHZ");
  // Shows that the redraw changed something; without it the next comparison could pass although
  // the stale texts had never been drawn.
  EXPECT_NE(DumpScreen(s, 1, 25), picture);
  EXPECT_EQ(DumpScreen(s, 1, 25), DumpScreen(fresh.screen, 1, 25));
  EXPECT_EQ(b.p.state.frame.TuneStep, 100) << "the step itself is kept";
}

// The cleared line is cyan on cyan, whereas the full redraw leaves black on cyan; both look alike,
// but the stored foreground differs. Filling all 80 columns brings the cursor to the row's end,
// hence the look at row 14.
TEST(PromptLine, ClearPaintsRow13CyanOnCyan) {
  DisplayBench b;
  b.screen.Locate(13, 2);
  b.screen.Color(kWhite, kCyan);
  b.screen.Print("STORE IN M.CH? (Y/N)");
  ClearPromptLine(b.p.io.screen);
  EXPECT_TRUE(Shows(b.screen, {13, 1, Blanks(80), kCyan, kCyan}));
  EXPECT_TRUE(Shows(b.screen, {14, 1, Blanks(80), kBlack, kBlack})) << "no wrap onto row 14";
}

// The overlay has to cover the legend's 30 cells exactly: 6 blanks, 10 for the date, 1 blank, 8
// for the time and 5 blanks. Columns 25 and 56 on either side must keep their grey.
TEST(DateTime, OverlaysTheLegendDuringThePauseThenRestoresItInBlueOnGrey) {
  DisplayBench b;
  b.s.clock.date = "12-31-1999";
  b.s.clock.time = "23:59:58";
  b.Feed(IfAnswer(IfParts{}) + "ID009;");
  ShowDateTime(b.p);
  EXPECT_EQ(b.s.beeper.beeps, 1);
  // Fatal on failure, because the lines below index the first pause.
  ASSERT_FALSE(b.snaps.pauses.empty());
  EXPECT_TRUE(
      Shows(b.snaps.pauses[0].screen, {10, 26, "      12-31-1999 23:59:58     ", kWhite, kBlack}));
  EXPECT_TRUE(Shows(b.snaps.pauses[0].screen, {10, 25, " ", kBlue, kGrey}));
  EXPECT_TRUE(Shows(b.snaps.pauses[0].screen, {10, 56, " ", kBlack, kGrey})) << "the model's blank";
  // The pause may be made of several waits, so their timeouts are added up. The total may not
  // exceed kDateTimePause, and the first wait alone must be longer than half of it.
  std::chrono::milliseconds paused{0};
  for (const auto& pause : b.snaps.pauses) paused += *pause.what.timeout;
  EXPECT_LE(paused, kDateTimePause);
  EXPECT_GT(b.snaps.pauses[0].what.timeout, kDateTimePause / 2);
  EXPECT_TRUE(Shows(b.screen, {10, 26, kLegend, kBlue, kGrey})) << "the model name is gone too";
}

TEST(DateTime, AnswersAreShownDuringThePauseKeysWaitAndThePendingCommandStays) {
  DisplayBench b;
  b.Feed(IfAnswer(IfParts{}));
  // The length is given because the string begins with a zero character; without it the
  // constructor would stop there and yield an empty string.
  b.p.state.frame.PendingCommand = std::string("\0\x14", 2);
  b.s.port.Open('1');
  b.p.state.reception_armed = true;
  b.s.keyboard.typed = {"A"};
  // Put on the port and not fed beforehand, so the new frequency and mode can reach the display
  // only if ShowDateTime takes in answers while it waits.
  b.s.port.incoming = IfAnswer(IfParts{.frequency = "00007000000", .mode = '1'});
  ShowDateTime(b.p);
  // 7,000,000 Hz in a field of ten cells: two leading blanks, and the last digit of the frequency
  // is not shown.
  EXPECT_EQ(b.screen.Text(4, 48, 10), "  7.000.00");
  EXPECT_EQ(b.screen.Text(4, 72, 5), "LSB  ");
  ASSERT_FALSE(b.snaps.pauses.empty());
  EXPECT_TRUE(b.snaps.pauses[0].what.serial) << "the pause watches the radio";
  EXPECT_EQ(b.s.keyboard.typed.size(), 1u) << "keys typed meanwhile stay in the buffer";
  EXPECT_EQ(b.p.state.frame.PendingCommand, std::string("\0\x14", 2));
  EXPECT_TRUE(Shows(b.screen, {10, 26, kLegend, kBlue, kGrey}));
}

}  // namespace
}  // namespace halverin::test
