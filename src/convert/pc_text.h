// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook and memory files hold bytes of the PC's character set (code
// page 437); ADIF and CSV files are read as UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace halverin {

// Every byte as the glyph a PC screen shows for it.
std::string Utf8FromPc(std::string_view pc);

// Text as written for a reader of text rather than a screen: the control
// bytes (below 20h, and 7Fh) become blanks, as they do in ASCII; every other
// byte is its glyph.
std::string Utf8TextFromPc(std::string_view pc);

struct PcText {
  std::string text;
  // Characters the PC set has no byte for came out as "?".
  bool lossy = false;
};

// Printable ASCII stays; other characters become their code page 437 byte.
// Bytes that are not UTF-8 count as characters the set lacks.
PcText PcFromUtf8(std::string_view utf8);

// The code point of the UTF-8 sequence at `pos`, moving past it; nothing
// (and one byte on) for bytes that are not well-formed UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& pos);

}  // namespace halverin
