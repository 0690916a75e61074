// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/legend_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/display_bench.h"
#include "support/screen_dump.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

// Both legend pages are drawn onto a test screen and checked cell by cell against texts listed
// here on their own, so a wrong text, place or colour in the drawing code shows up. Each entry
// carries a row and column counted from 1. ExpectPage turns a list into whole 80-column rows, so
// stray characters fail as well as absent ones. Most tests first fill rows 13 to 25 with Scribble
// and then draw, which shows whether old contents are cleared and whether neighbouring rows stay
// as they were.
constexpr int kBlack = 0, kGrey = 7;

// The legend texts as the key table gives them, with their places.
struct Legend {
  int row, col;
  std::string text;
};

// Page 1 as the key table lists it: per row the texts at columns 2, 30, 60.
// clang-format off
const std::vector<std::vector<std::string>> kPage1Rows{
    {"F1:  RCVE SOURCE",   "A KEY: SET VFO A",     "R KEY: READ METER"},
    {"F2:  XMIT SOURCE",   "B KEY: SET VFO B",     "T KEY: SET PL FREQ"},
    {"F3:  M.CH SELECT",   "C KEY: M.CH PROGRAM",  "W KEY: FINE TUNING"},
    {"F4:  MODE SELECT",   "F KEY: SET FILTERS",   "X KEY: XIT ON/OFF"},
    {"F5:  RIT ON/OFF",    "I KEY: AIP ON/OFF",    "\x18 KEY: TUNING UP"},
    {"F6:  RIT/XIT DN",    "M KEY: S/PWR METER",   "\x19 KEY: TUNING DN"},
    {"F7:  RIT/XIT UP",    "L KEY: F.LOCK ON/OFF", "\x1A KEY: INC UP"},
    {"F8:  RIT/XIT CLEAR", "P KEY: SET CW PITCH",  "\x1B KEY: INC DN"},
    {"F9:  SCAN ON/OFF",   "Q KEY: QUIT",          "= KEY: A=B"},
    {"F10: XMIT/RCVE",     "S KEY: SELECT METER",  "PAGE DN: NEXT SCREEN"},
};
// clang-format on

std::vector<Legend> Page1() {
  // Column of each of the three texts in a row. Entry i goes to row 15 + i, so the tenth, i = 9,
  // lands on row 24, the last row a legend page may use.
  constexpr int kCols[] = {2, 30, 60};
  std::vector<Legend> page;
  for (int i = 0; i < 10; ++i)
    for (int c = 0; c < 3; ++c) page.push_back({15 + i, kCols[c], kPage1Rows[i][c]});
  return page;
}
// Built once from the table above, which must come first in the file: globals of one source file
// are initialised in order, and Page1 reads kPage1Rows.
const std::vector<Legend> kPage1 = Page1();

// The left column has texts on rows 15 to 18 only. The longest right-hand text is 26 characters
// and runs from column 55 to 80, the last one, so a longer text would not fit.
const std::vector<Legend> kPage2{
    {15, 1, "U KEY: DATABASE UTILITIES"},   {15, 55, "ALT-A KEY: APPEND LOGBOOK"},
    {16, 1, "V KEY: VOICE ANNUNCIATOR"},    {16, 55, "ALT-D KEY: DISPLAY LOGBOOK"},
    {17, 1, "Z KEY: MODEL IDENTIFICATION"}, {17, 55, "ALT-E KEY: LOGBOOK ENTRY"},
    {18, 1, "! KEY: RESET PROGRAM"},        {18, 55, "ALT-S KEY: SHELL TO DOS"},
    {19, 55, "ALT-T KEY: DATE & TIME"},     {20, 55, "ALT-V KEY: VIEW LOGBOOK"},
    {21, 55, "  PAGE UP: FIRST SCREEN"},
};

// Rows first..24 hold exactly these texts in 7 on 0 and black blanks elsewhere.
void ExpectPage(const TextScreen& s, int first_row, const std::vector<Legend>& page) {
  // Index 0 stays unused so that screen rows 1 to 24 index directly. Row 25 has no entry here,
  // which is why the callers check it themselves.
  std::vector<std::string> rows(25, std::string(80, ' '));
  for (const Legend& l : page) {
    // Columns count from 1 and string positions from 0. Replacing as many characters as the text
    // has keeps the row 80 wide: text at column 55 overwrites positions 54 onward.
    rows[l.row].replace(l.col - 1, l.text.size(), l.text);
    EXPECT_TRUE(Shows(s, {l.row, l.col, l.text, kGrey, kBlack})) << l.text;
  }
  for (int row = first_row; row <= 24; ++row) {
    EXPECT_EQ(s.Text(row, 1, 80), rows[row]) << "row " << row;
    // No foreground is passed: the blanks and the grey texts differ in it, and only the black
    // background is common to the row.
    EXPECT_TRUE(Painted(s, row, 1, row, 80, kBlack)) << "row " << row;
  }
}

// Rows 13 to 25 marked, so a page that strays outside its rows shows.
void Scribble(TextScreen& s) {
  // Colours that neither page uses, so cells left over from here differ in background as well as
  // in text.
  s.Color(14, 4);
  for (int row = 13; row <= 25; ++row) {
    s.Locate(row, 1);
    s.Print(std::string(80, 'x'));
  }
}

// Page 1 has ten rows, one fewer than the area page 2 clears, so row 14 must keep its marks. The
// cursor and colour checks at the end fix the state the page leaves behind; the main screen test
// expects the same four values after a full redraw.
TEST(LegendPage1, TheThirtyTextsOnRows15To24) {
  DisplayBench b;
  Scribble(b.screen);
  DrawLegendPage1(b.p.io.screen);
  ExpectPage(b.screen, 15, kPage1);
  EXPECT_EQ(b.screen.Text(14, 1, 80), std::string(80, 'x')) << "row 14 untouched";
  EXPECT_EQ(b.screen.Text(25, 1, 80), std::string(80, 'x')) << "no scroll, nothing on row 25";
  EXPECT_EQ(b.screen.Text(13, 1, 80), std::string(80, 'x'));
  EXPECT_EQ(b.screen.CursorRow(), 5);
  EXPECT_EQ(b.screen.CursorCol(), 23);
  EXPECT_EQ(b.screen.Fg(), 7);
  EXPECT_EQ(b.screen.Bg(), 1);
}

// Row 14 has no entry in kPage2, so starting there makes ExpectPage demand 80 blanks on it: this
// page clears row 14 although it writes nothing there.
TEST(LegendPage2, TheElevenTextsOnRows14To24) {
  DisplayBench b;
  Scribble(b.screen);
  DrawLegendPage2(b.p.io.screen);
  ExpectPage(b.screen, 14, kPage2);
  EXPECT_EQ(b.screen.Text(25, 1, 80), std::string(80, 'x')) << "no scroll, nothing on row 25";
  EXPECT_EQ(b.screen.Text(13, 1, 80), std::string(80, 'x'));
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(b.screen.Text(row, 1, 54), std::string(54, ' '));
  for (int row = 22; row <= 24; ++row) EXPECT_EQ(b.screen.Text(row, 55, 26), std::string(26, ' '));
}

// Switching pages must leave nothing of the other one. Page 2 starts at column 1 and page 1 at
// column 2, so an uncleared U on row 15 would fail ExpectPage. Drawing a page over itself must
// change nothing.
TEST(LegendPages, PageDownTwiceAndPageUpOnPage1DrawTheSamePage) {
  DisplayBench b;
  DrawLegendPage2(b.p.io.screen);
  const std::string page2 = DumpScreen(b.screen, 1, 25);
  DrawLegendPage2(b.p.io.screen);
  EXPECT_EQ(DumpScreen(b.screen, 1, 25), page2);
  DrawLegendPage1(b.p.io.screen);
  ExpectPage(b.screen, 15, kPage1);
  EXPECT_TRUE(Painted(b.screen, 14, 1, 14, 80, kBlack)) << "row 14 stays as page 2 left it";
  const std::string page1 = DumpScreen(b.screen, 1, 25);
  DrawLegendPage1(b.p.io.screen);
  EXPECT_EQ(DumpScreen(b.screen, 1, 25), page1);
}

// The dump takes in row 25 as well, so the stored picture also covers the row below the legend.
TEST(LegendPages, Page2MatchesTheReviewedPicture) {
  DisplayBench b;
  DrawLegendPage2(b.p.io.screen);
  const std::string dump = DumpScreen(b.screen, 14, 25);
  EXPECT_EQ(dump, Golden("legend_page2", dump));
}

}  // namespace
}  // namespace halverin::test
