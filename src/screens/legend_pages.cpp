// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/legend_pages.h"

#include <span>
#include <string_view>

#include "screens/screen_writes.h"

namespace halverin {
namespace {

// Paints one of two pages of key legends over the lower part of the screen. DrawPage blackens the
// rows from the page's first one down to 24, then writes each table entry at its own position, so
// neither page shows through the other. Page 2 also blackens row 14, which neither table uses.
struct Legend {
  int row, col;
  // Not cut or wrapped here, so it must fit its row: "ALT-D KEY: DISPLAY LOGBOOK" has 26
  // characters from column 55 and ends in column 80.
  std::string_view text;
};

// One line per row; the arrows are code page 437 characters 24 to 27.
// clang-format off
constexpr Legend kPage1[] = {
    {15, 2, "F1:  RCVE SOURCE"},   {15, 30, "A KEY: SET VFO A"},     {15, 60, "R KEY: READ METER"},
    {16, 2, "F2:  XMIT SOURCE"},   {16, 30, "B KEY: SET VFO B"},     {16, 60, "T KEY: SET PL FREQ"},
    {17, 2, "F3:  M.CH SELECT"},   {17, 30, "C KEY: M.CH PROGRAM"},  {17, 60, "W KEY: FINE TUNING"},
    {18, 2, "F4:  MODE SELECT"},   {18, 30, "F KEY: SET FILTERS"},   {18, 60, "X KEY: XIT ON/OFF"},
    {19, 2, "F5:  RIT ON/OFF"},    {19, 30, "I KEY: AIP ON/OFF"},    {19, 60, "\x18 KEY: TUNING UP"},
    {20, 2, "F6:  RIT/XIT DN"},    {20, 30, "M KEY: S/PWR METER"},   {20, 60, "\x19 KEY: TUNING DN"},
    {21, 2, "F7:  RIT/XIT UP"},    {21, 30, "L KEY: F.LOCK ON/OFF"}, {21, 60, "\x1A KEY: INC UP"},
    {22, 2, "F8:  RIT/XIT CLEAR"}, {22, 30, "P KEY: SET CW PITCH"},  {22, 60, "\x1B KEY: INC DN"},
    {23, 2, "F9:  SCAN ON/OFF"},   {23, 30, "Q KEY: QUIT"},          {23, 60, "= KEY: A=B"},
    {24, 2, "F10: XMIT/RCVE"},     {24, 30, "S KEY: SELECT METER"},  {24, 60, "PAGE DN: NEXT SCREEN"},
};
// clang-format on

constexpr Legend kPage2[] = {
    {15, 1, "U KEY: DATABASE UTILITIES"},   {15, 55, "ALT-A KEY: APPEND LOGBOOK"},
    {16, 1, "V KEY: VOICE ANNUNCIATOR"},    {16, 55, "ALT-D KEY: DISPLAY LOGBOOK"},
    {17, 1, "Z KEY: MODEL IDENTIFICATION"}, {17, 55, "ALT-E KEY: LOGBOOK ENTRY"},
    {18, 1, "! KEY: RESET PROGRAM"},        {18, 55, "ALT-S KEY: SHELL TO DOS"},
    {19, 55, "ALT-T KEY: DATE & TIME"},     {20, 55, "ALT-V KEY: VIEW LOGBOOK"},
    {21, 55, "  PAGE UP: FIRST SCREEN"},
};

// Whole rows back to back: the last one ends in column 80 of row 24, so the
// screen never scrolls.
void PaintBlack(TextScreen& s, int first_row) {
  s.Locate(first_row, 1);
  SetLook(s, look::Cleared);
  // Ten rows from row 15, eleven from row 14.
  for (int row = first_row; row <= 24; ++row) s.Print(BlankLine);
}

// The wipe must come before the legends, and first_row must not lie below the topmost legend, or
// old text would stay around it.
void DrawPage(TextScreen& s, int first_row, std::span<const Legend> legends) {
  PaintBlack(s, first_row);
  for (const Legend& l : legends) WriteAt(s, l.row, l.col, look::Plain, l.text);
}

}  // namespace

void DrawLegendPage1(TextScreen& s) {
  DrawPage(s, 15, kPage1);
  // Set after the page is drawn, because the legend writes change both the colours and the cursor.
  s.Color(color::Grey, color::Blue);
  s.Locate(5, 23);
}

// Unlike page 1, this leaves the colours and cursor as the last legend left them.
void DrawLegendPage2(TextScreen& s) { DrawPage(s, 14, kPage2); }

}  // namespace halverin
