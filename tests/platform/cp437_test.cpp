// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace halverin {
namespace {

TEST(Cp437, GlyphsTheScreenDrawsWith) {
  const struct {
    unsigned char byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},        {1, U'\u263A'},   {16, U'\u25BA'},  {17, U'\u25C4'},  {24, U'\u2191'},
      {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},
      {'A', U'A'},      {'~', U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {179, U'\u2502'},
      {191, U'\u2510'}, {192, U'\u2514'}, {196, U'\u2500'}, {197, U'\u253C'}, {217, U'\u2518'},
      {218, U'\u250C'}, {219, U'\u2588'}, {225, U'\u00DF'}, {249, U'\u2219'}, {250, U'\u00B7'},
      {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, EveryByteButZeroHasItsOwnGlyph) {
  std::set<char32_t> seen;
  // Byte 0 is left out because it shows a blank like byte 32. For a glyph seen before, insert
  // gives false in second.
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<unsigned char>(byte))).second) << byte;
  }
}

// What the presenter writes for a cell must never be a control character of
// the terminal (C0, DEL or C1): it would move the cursor or start a sequence.
TEST(Cp437, NoByteShowsAsAControlCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<unsigned char>(byte));
    // Bytes 1 to 31 and 127 pass because they map to pictures, as 127 does to U+2302. Byte 255
    // gives U+00A0, just above the forbidden range.
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph <= 0x9F)) << byte;
  }
}

TEST(Cp437, HighHalfMapsBack) {
  for (int byte = 128; byte < 256; ++byte) {
    const auto back = UnicodeToCp437High(Cp437ToUnicode(static_cast<unsigned char>(byte)));
    // Asserted, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
}

TEST(Cp437, LowHalfAndUnknownDoNotMapBack) {
  // The first five do have a byte, but one below 128, such as 24 for U+2191; the last has none in
  // the code page.
  for (char32_t cp : {U'A', U' ', U'\u263A', U'\u2191', U'\u2302', U'\u20AC'})
    EXPECT_FALSE(UnicodeToCp437High(cp).has_value()) << static_cast<unsigned>(cp);
}

TEST(Cp437, Utf8Encoding) {
  // One case for each UTF-8 length from one to four bytes. U+00E9 splits into the bits 11 and
  // 101001, which gives C3 A9.
  const struct {
    char32_t cp;
    const char* utf8;
  } cases[] = {{U'A', "A"},
               {U'\u00E9', "\xC3\xA9"},
               {U'\u2500', "\xE2\x94\x80"},
               {U'\U0001F600', "\xF0\x9F\x98\x80"}};
  for (const auto& c : cases) {
    // A fresh string for each case, because AppendUtf8 adds to what is already there.
    std::string out;
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, c.utf8);
  }
}

// Every box-drawing and block byte has a line-drawing stand-in, and no
// letter has one.
TEST(Cp437LineGlyph, TheBoxesAndBlocksHaveOneAndTheLettersNone) {
  for (int byte = 176; byte <= 223; ++byte)
    EXPECT_NE(Cp437LineGlyph(static_cast<unsigned char>(byte)), LineGlyph::None) << byte;
  for (int byte = 128; byte < 176; ++byte)
    EXPECT_EQ(Cp437LineGlyph(static_cast<unsigned char>(byte)), LineGlyph::None) << byte;
  EXPECT_EQ(Cp437LineGlyph(196), LineGlyph::HLine);
  EXPECT_EQ(Cp437LineGlyph(194), LineGlyph::TTee);
  EXPECT_EQ(Cp437LineGlyph(254), LineGlyph::Block);
  EXPECT_EQ(Cp437LineGlyph(16), LineGlyph::RArrow);
  EXPECT_EQ(Cp437LineGlyph('A'), LineGlyph::None);
}

// The test runs in the "C" locale: ASCII and the ASCII stand-ins only.
TEST(InLocaleCharset, TheCLocaleGetsAsciiOnly) {
  const struct {
    unsigned char byte;
    const char* text;
  } cases[] = {{'A', "A"}, {' ', " "}, {196, "-"}, {179, "|"},  {218, "+"},
               {254, "#"}, {249, "."}, {17, "<"},  {0x81, "?"}, {0, " "}};
  for (const auto& c : cases) EXPECT_EQ(InLocaleCharset(c.byte), c.text) << int(c.byte);
}

}  // namespace
}  // namespace halverin
