// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp437.h"

#include <array>
#include <climits>
#include <cwchar>

namespace halverin {
namespace {

constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Position is the mapping: entry i belongs to byte 128 + i, so a moved or missing entry shifts the
// ones after it in both directions. No code point appears twice, which keeps the reverse search
// unambiguous.
constexpr std::array<char32_t, 128> kHighHalf = {
    // 128-143
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 144-159
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00A2',
    U'\u00A3',
    U'\u00A5',
    U'\u20A7',
    U'\u0192',
    // 160-175
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u2310',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 176-191
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 192-207
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 208-223
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 224-239
    U'\u03B1',
    U'\u00DF',
    U'\u0393',
    U'\u03C0',
    U'\u03A3',
    U'\u03C3',
    U'\u00B5',
    U'\u03C4',
    U'\u03A6',
    U'\u0398',
    U'\u03A9',
    U'\u03B4',
    U'\u221E',
    U'\u03C6',
    U'\u03B5',
    U'\u2229',
    // 240-255
    U'\u2261',
    U'\u00B1',
    U'\u2265',
    U'\u2264',
    U'\u2320',
    U'\u2321',
    U'\u00F7',
    U'\u2248',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u207F',
    U'\u00B2',
    U'\u25A0',
    U'\u00A0',
};

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) {
  if (byte < 32) return kControlGlyphs[byte];
  // Has to come before the next test, which would pass 127 through as the DEL control character.
  if (byte == 127) return U'\u2302';
  if (byte < 128) return byte;
  // The byte is at least 128 here, so the index stays within 0 to 127.
  return kHighHalf[byte - 128];
}

// Matches exact code points only, without folding lookalikes: U+00E9 sits at index 2 and gives
// 130, but Greek beta U+03B2 finds nothing although U+00DF is in the table. The key decoder drops
// a typed character that gets no byte here.
std::optional<unsigned char> UnicodeToCp437High(char32_t code_point) {
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == code_point) return static_cast<unsigned char>(128 + i);
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // The lead byte's high bits announce the length and the following bytes carry six bits each:
    // U+00E9 becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // The longest form the tables of this code page need, as their values all lie below 0x10000:
    // U+2500 becomes E2 94 80.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Each corner, tee and cross lists four bytes: the single form, the double form and the two that
// mix single with double strokes.
LineGlyph Cp437LineGlyph(unsigned char byte) {
  switch (byte) {
    case 196:
    case 205: return LineGlyph::HLine;
    case 179:
    case 186: return LineGlyph::VLine;
    case 218:
    case 201:
    case 213:
    case 214: return LineGlyph::ULCorner;
    case 191:
    case 187:
    case 183:
    case 184: return LineGlyph::URCorner;
    case 192:
    case 200:
    case 211:
    case 212: return LineGlyph::LLCorner;
    case 217:
    case 188:
    case 189:
    case 190: return LineGlyph::LRCorner;
    case 195:
    case 204:
    case 198:
    case 199: return LineGlyph::LTee;
    case 180:
    case 185:
    case 181:
    case 182: return LineGlyph::RTee;
    case 194:
    case 203:
    case 209:
    case 210: return LineGlyph::TTee;
    case 193:
    case 202:
    case 207:
    case 208: return LineGlyph::BTee;
    case 197:
    case 206:
    case 215:
    case 216: return LineGlyph::Plus;
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
    case 254: return LineGlyph::Block;
    case 176:
    case 177:
    case 178: return LineGlyph::Board;
    case 7:
    case 249:
    case 250: return LineGlyph::Bullet;
    case 16:
    case 26: return LineGlyph::RArrow;
    case 17:
    case 27: return LineGlyph::LArrow;
    case 24:
    case 30: return LineGlyph::UArrow;
    case 25:
    case 31: return LineGlyph::DArrow;
    // Glyphs such as the two-headed arrows 18 and 29 end here, which sends InLocaleCharset on to
    // the locale's own conversion.
    default: return LineGlyph::None;
  }
}

std::string InLocaleCharset(unsigned char byte) {
  if (byte >= 32 && byte < 127) return std::string(1, static_cast<char>(byte));
  // Asked before the locale, so a line glyph comes out as ASCII even where the locale could encode
  // it: byte 196 gives "-".
  const LineGlyph line = Cp437LineGlyph(byte);
  if (line != LineGlyph::None) return std::string(1, AsciiStandIn(line));
  char bytes[MB_LEN_MAX];
  // A fresh state for each call makes the result independent of the glyphs converted before.
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(Cp437ToUnicode(byte)), &state);
  // wcrtomb returns -1 when the locale cannot encode the character. Byte 0 does not end up here as
  // a terminator, since it was mapped to a space first.
  if (n == static_cast<std::size_t>(-1) || n == 0) return "?";
  return std::string(bytes, n);
}

char AsciiStandIn(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::HLine: return '-';
    case LineGlyph::VLine: return '|';
    case LineGlyph::ULCorner:
    case LineGlyph::URCorner:
    case LineGlyph::LLCorner:
    case LineGlyph::LRCorner:
    case LineGlyph::LTee:
    case LineGlyph::RTee:
    case LineGlyph::TTee:
    case LineGlyph::BTee:
    case LineGlyph::Plus: return '+';
    case LineGlyph::Block: return '#';
    case LineGlyph::Board: return ':';
    case LineGlyph::Bullet: return '.';
    case LineGlyph::RArrow: return '>';
    case LineGlyph::LArrow: return '<';
    case LineGlyph::UArrow: return '^';
    case LineGlyph::DArrow: return 'v';
    case LineGlyph::None: break;
  }
  // Reached for None, which InLocaleCharset filters out before calling.
  return '?';
}

}  // namespace halverin
