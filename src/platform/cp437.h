// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 437, the character set of the screen buffer, against Unicode.
#include <cstdint>
#include <optional>
#include <string>

namespace halverin {

// The glyph the byte shows on a PC text screen; control bytes 1-31 and 127
// show their classic glyphs, byte 0 shows as a blank.
char32_t Cp437ToUnicode(unsigned char byte);

// The byte 128-255 that shows `code_point`, if there is one. Printable ASCII
// and the control glyphs are left out: typed text never turns into a control
// character this way.
std::optional<unsigned char> UnicodeToCp437High(char32_t code_point);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace halverin
