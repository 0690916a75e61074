// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one kind of write the display is made of: a text at a place in a colour.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/text_screen.h"
#include "screens/colors.h"

namespace halverin {

inline void WriteAt(TextScreen& s, int row, int col, int fg, int bg, std::string_view text) {
  s.Locate(row, col);
  s.Color(fg, bg);
  s.Print(text);
}

// Continues at the cursor in a new colour.
inline void WriteOn(TextScreen& s, int fg, int bg, std::string_view text) {
  s.Color(fg, bg);
  s.Print(text);
}

inline void SetLook(TextScreen& s, Look look) { s.Color(look.fg, look.bg); }

inline void WriteAt(TextScreen& s, int row, int col, Look look, std::string_view text) {
  WriteAt(s, row, col, look.fg, look.bg, text);
}

inline void WriteOn(TextScreen& s, Look look, std::string_view text) {
  WriteOn(s, look.fg, look.bg, text);
}

// Written at column 1 it paints a whole row in the current colours.
inline const std::string BlankLine(kScreenCols, ' ');

inline std::string Blanks(int count) { return std::string(count, ' '); }

// The bars show two units per character: one for each odd number from 1 to v.
// A reading beyond the scale (noise, another model) fills its area and no
// more, so it never runs over the fields beside it or wraps onto the next row.
inline int BarLength(long v, int area_cells) {
  if (v < 1) return 0;
  return static_cast<int>(std::min<long>((v + 1) / 2, area_cells));
}

}  // namespace halverin
