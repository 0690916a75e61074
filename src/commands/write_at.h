#pragma once
// The indicators and labels of the commands are each one text written at a
// fixed place in fixed colours.
#include <string_view>

#include "platform/text_screen.h"

namespace halverin {

inline void WriteAt(TextScreen& screen, int row, int col, int fg, int bg, std::string_view text) {
  screen.Locate(row, col);
  screen.Color(fg, bg);
  screen.Print(text);
}

}  // namespace halverin
