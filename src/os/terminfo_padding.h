// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Terminfo strings carry delays as "$<5>" (milliseconds, "*" per line
// affected, "/" mandatory). Written to the terminal as they stand, the delay
// shows as text; a terminal that needs no padding (a terminal emulator, a pty)
// loses nothing when they are left out.
#include <string>
#include <string_view>

namespace halverin {

// The capability with every well-formed delay removed; any other "$<" stays.
std::string WithoutPadding(std::string_view capability);

}  // namespace halverin
