// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC keyboard's scan codes for the keys a terminal reports with
// modifiers. The PC gives one code per key and modifier; with several held,
// Alt wins over Ctrl and Ctrl over Shift, as on the PC itself.
#include <optional>

namespace halverin {

// The keys a terminal sends as escape sequences, by what they are on a PC.
enum class PcKey {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PgUp,
  Left,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del
};

// The modifier number of an xterm sequence ("CSI 1 ; 5 A"): 1 + the sum of
// Shift 1, Alt 2, Ctrl 4 and Meta 8; 1 or 0 for none.
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};
Modifiers ModifiersOf(int xterm_modifier);

int PcScanCode(PcKey key, Modifiers modifiers);

// Alt with a digit or one of "-=;'`,./" (the letters have their own codes).
std::optional<int> AltSignScanCode(char sign);

}  // namespace halverin
