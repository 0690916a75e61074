// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text for files whose fields take printable ASCII alone (ADIF's String
// fields): every character of the PC set has one ASCII spelling, kept in
// one table, so a reader that counts characters and one that counts bytes
// see the same lengths.
#include <string>
#include <string_view>

namespace halverin {

struct AsciiText {
  std::string text;
  bool changed = false;  // some character was spelled another way
};

// The ASCII spelling of a byte of the PC set: itself for printable ASCII,
// a blank for a control byte, letters without their marks ("e" for e acute,
// "ss" for sharp s), words or signs for the rest ("deg", "1/2", "-").
std::string_view AsciiForPcByte(unsigned char byte);

AsciiText AsciiFromPc(std::string_view pc);

// UTF-8 text (a command line, a file name) spelled by the same table; a
// character the PC set lacks, or bytes that are not UTF-8, become "?".
AsciiText AsciiFromUtf8(std::string_view utf8);

}  // namespace halverin
