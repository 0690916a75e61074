// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place the screens' colours are named: the sixteen PC text colours,
// and the looks by role that several screens share.
namespace halverin {

namespace color {
inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
                     Grey = 7, DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
                     LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;
// Added to a foreground, it blinks.
inline constexpr int Blink = 16;
}  // namespace color

struct Look {
  int fg;
  int bg;
};

namespace look {
// A question on the prompt row and what the operator types after it.
inline constexpr Look Prompt{color::White, color::Cyan};
// The prompt row with nothing on it.
inline constexpr Look PromptRow{color::Cyan, color::Cyan};
// The file messages on row 2.
inline constexpr Look FileMessage{color::White, color::Red};
// The terminal's own text, as the operator is left with it.
inline constexpr Look Plain{color::Grey, color::Black};
// An empty screen.
inline constexpr Look Cleared{color::Black, color::Black};
inline constexpr Look TitleBar{color::White, color::Blue};
inline constexpr Look Panel{color::Blue, color::Grey};
}  // namespace look

}  // namespace halverin
