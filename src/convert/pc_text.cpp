// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/pc_text.h"

#include <optional>

#include "platform/cp437.h"

namespace halverin {
namespace {

// The length of the UTF-8 sequence that `lead` opens; 0 for a byte that
// opens none.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  // Bytes 80h to BFh only continue a sequence; C0h and C1h could open only overlong forms, and F5h
  // upwards only values past U+10FFFF.
  return 0;
}

// Overlong forms, surrogates and code points past U+10FFFF are bytes of no
// character: read as one they would let one text pass for another.
bool WellFormed(char32_t cp, int length) {
  if (length == 2) return cp >= 0x80;
  // The lead byte alone does not rule these out: E0 9F BF decodes to 7FFh, which two bytes can
  // hold.
  if (length == 3) return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
  if (length == 4) return cp >= 0x10000 && cp <= 0x10FFFF;
  return true;
}

}  // namespace

// The caller makes sure that `pos` is inside the text, as the lead byte is read unchecked.
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  const int length = SequenceLength(lead);
  if (length == 0 || pos + length > utf8.size()) {
    ++pos;
    return std::nullopt;
  }
  // The mask keeps the lead's payload bits: 1Fh for length 2, 0Fh for 3, 07h for 4. C3 A9 gives 3,
  // then 3 * 64 + 29h = E9h.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[pos + i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is passed, so the byte that broke the sequence is tried as a lead itself: C3
      // 41 gives nothing, then "A".
      ++pos;
      return std::nullopt;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  if (!WellFormed(cp, length)) {
    ++pos;
    return std::nullopt;
  }
  pos += length;
  return cp;
}

std::string Utf8FromPc(std::string_view pc) {
  std::string utf8;
  utf8.reserve(pc.size());
  for (const char byte : pc) AppendUtf8(utf8, Cp437ToUnicode(static_cast<unsigned char>(byte)));
  return utf8;
}

std::string Utf8TextFromPc(std::string_view pc) {
  std::string utf8;
  utf8.reserve(pc.size());
  for (const char c : pc) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(utf8, byte < 0x20 || byte == 0x7F ? U' ' : Cp437ToUnicode(byte));
  }
  return utf8;
}

PcText PcFromUtf8(std::string_view utf8) {
  PcText pc;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::optional<char32_t> cp = NextCodePoint(utf8, pos);
    if (cp && *cp >= 0x20 && *cp < 0x7F) {
      pc.text.push_back(static_cast<char>(*cp));
      continue;
    }
    const std::optional<unsigned char> byte = cp ? UnicodeToCp437High(*cp) : std::nullopt;
    pc.text.push_back(byte ? static_cast<char>(*byte) : '?');
    pc.lossy = pc.lossy || !byte;
  }
  return pc;
}

}  // namespace halverin
