#pragma once
// The one kind of write the display is made of: a text at a place in a colour.
#include <string>
#include <string_view>

#include "platform/text_screen.h"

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

inline std::string Blanks(int count) { return std::string(count, ' '); }

// The bars show two units per character: one for each odd number from 1 to v.
inline int BarLength(long v) { return v < 1 ? 0 : static_cast<int>((v + 1) / 2); }

}  // namespace halverin
