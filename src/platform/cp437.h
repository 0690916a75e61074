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

// The line-drawing glyphs a terminal has through its alternate character set
// (terminfo's acsc), for a character set without the byte's own glyph.
enum class LineGlyph {
  None,  // the byte has no such stand-in
  HLine,
  VLine,
  ULCorner,
  URCorner,
  LLCorner,
  LRCorner,
  LTee,
  RTee,
  TTee,
  BTee,
  Plus,
  Block,
  Board,
  Bullet,
  RArrow,
  LArrow,
  UArrow,
  DArrow,
};
// Double lines stand in as single ones, the half blocks and the small
// square as the block, the triangles as arrows.
LineGlyph Cp437LineGlyph(unsigned char byte);
// What stands for a line glyph where not even the alternate set is at hand.
char AsciiStandIn(LineGlyph glyph);

// The bytes of the byte's glyph in the character set of the current locale
// (LC_CTYPE), for a locale that is not UTF-8: printable ASCII as itself, a
// glyph the set has in its own encoding, a line glyph as its ASCII stand-in,
// anything else as "?".
std::string InLocaleCharset(unsigned char byte);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace halverin
