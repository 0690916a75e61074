// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ascii_text.h"

#include <array>
#include <optional>

#include "convert/pc_text.h"
#include "platform/cp437.h"

namespace halverin {
namespace {

// Bytes 128 to 255 in order, sixteen a row. Lines and blocks become the
// signs that draw them in plain text.
constexpr std::array<std::string_view, 128> kHighHalf = {
    "C", "u",   "e",  "a",  "a", "a", "a", "c", "e",   "e",  "e", "i",   "i",   "i", "A",   "A",
    "E", "ae",  "AE", "o",  "o", "o", "u", "u", "y",   "O",  "U", "c",   "L",   "Y", "Pts", "f",
    "a", "i",   "o",  "u",  "n", "N", "a", "o", "?",   "-",  "-", "1/2", "1/4", "!", "<<",  ">>",
    "#", "#",   "#",  "|",  "+", "+", "+", "+", "+",   "+",  "|", "+",   "+",   "+", "+",   "+",
    "+", "+",   "+",  "+",  "-", "+", "+", "+", "+",   "+",  "+", "+",   "+",   "=", "+",   "+",
    "+", "+",   "+",  "+",  "+", "+", "+", "+", "+",   "+",  "+", "#",   "#",   "#", "#",   "#",
    "a", "ss",  "G",  "pi", "S", "s", "u", "t", "F",   "Th", "O", "d",   "inf", "f", "e",   "n",
    "=", "+/-", ">=", "<=", "(", ")", "/", "~", "deg", ".",  ".", "V",   "n",   "2", "#",   " ",
};

// Adds one character's spelling and notes whether it differs from the original. Only a single
// character equal to `original` leaves `changed` as it was: "A" for "A" does, while "ss" for one
// byte sets it by its length. Once set, it stays set.
void Append(AsciiText& out, std::string_view spelling, char32_t original) {
  out.text.append(spelling);
  out.changed =
      out.changed || spelling.size() != 1 || static_cast<char32_t>(spelling[0]) != original;
}

}  // namespace

std::string_view AsciiForPcByte(unsigned char byte) {
  // Static because the function returns a view into it, which would dangle on a local array. It
  // holds 0x20 to 0x7E in order, so "A" (0x41) is at index 33.
  static const std::array<char, 95> kPrintable = [] {
    std::array<char, 95> chars{};
    for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = static_cast<char>(0x20 + i);
    return chars;
  }();
  // Byte 0x80 is entry 0, so 0xE1 is entry 97, "ss".
  if (byte >= 0x80) return kHighHalf[byte - 0x80];
  if (byte < 0x20 || byte == 0x7F) return " ";
  return std::string_view(&kPrintable[byte - 0x20], 1);
}

AsciiText AsciiFromPc(std::string_view pc) {
  AsciiText out;
  out.text.reserve(pc.size());
  for (const char c : pc) {
    // Plain char may be signed; without this step a byte from 128 up could turn negative and match
    // neither table.
    const auto byte = static_cast<unsigned char>(c);
    Append(out, AsciiForPcByte(byte), byte);
  }
  return out;
}

AsciiText AsciiFromUtf8(std::string_view utf8) {
  AsciiText out;
  out.text.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    // The loop has no step of its own: NextCodePoint has to move `pos` on, also when it finds no
    // character, or the loop would not end.
    const std::optional<char32_t> cp = NextCodePoint(utf8, pos);
    if (!cp) {
      // An original of 0 can't equal "?", so the replacement counts as a change; a "?" that stood
      // in the input takes the next branch and does not.
      Append(out, "?", 0);
    } else if (*cp < 0x80) {
      Append(out, AsciiForPcByte(static_cast<unsigned char>(*cp)), *cp);
    } else if (const std::optional<unsigned char> byte = UnicodeToCp437High(*cp)) {
      Append(out, AsciiForPcByte(*byte), *cp);
    } else {
      Append(out, "?", 0);
    }
  }
  return out;
}

}  // namespace halverin
