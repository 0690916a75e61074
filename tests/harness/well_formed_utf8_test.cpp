// SPDX-License-Identifier: GPL-3.0-or-later
// The UTF-8 check the fuzz targets and the conversion tests rely on, against
// the boundaries of the standard's table of well-formed byte sequences and
// its examples of ill-formed ones.
#include "support/well_formed_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace halverin::test {
namespace {

// Runs WellFormedUtf8 over one table of byte strings, each paired with the verdict it must give.
// The accepted rows sit on the edges of the permitted ranges. The refused rows lie just past those
// edges, or are cut short or stray bytes, so a check that merely counts continuation bytes fails.
// A new case needs a new row and no other change.
struct Utf8Case {
  const char* what;
  // Built from a plain literal, this ends at the first NUL, which is why the U+0000 row passes an
  // explicit length of 2.
  std::string bytes;
  bool well_formed;
};

TEST(WellFormedUtf8, TheStandardsTableNotALaxerRule) {
  // Some literals are split because a hex escape takes in every hex digit that follows: "\xC2A"
  // would be one escape, not C2 and then the letter A.
  const Utf8Case cases[] = {
      {"empty", "", true},
      {"ASCII", "K1ABC 599", true},
      {"U+0000 and U+007F", std::string("\x00\x7F", 2), true},
      {"U+0080, the lowest two-byte", "\xC2\x80", true},
      {"U+07FF, the highest two-byte", "\xDF\xBF", true},
      {"U+0800, the lowest three-byte", "\xE0\xA0\x80", true},
      {"U+D7FF, below the surrogates", "\xED\x9F\xBF", true},
      {"U+E000, above the surrogates", "\xEE\x80\x80", true},
      {"U+FFFF", "\xEF\xBF\xBF", true},
      {"U+10000, the lowest four-byte", "\xF0\x90\x80\x80", true},
      {"U+10FFFF, the highest code point", "\xF4\x8F\xBF\xBF", true},
      {"PC characters",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x95\x94\xE2\x95\x90",
       true},
      {"a lone continuation byte", "\x80", false},
      {"a continuation byte after ASCII", "A\xBF", false},
      {"C0 80, an overlong U+0000", "\xC0\x80", false},
      {"C1 BF, an overlong U+007F", "\xC1\xBF", false},
      {"E0 80 80, an overlong U+0000", "\xE0\x80\x80", false},
      {"E0 9F BF, an overlong U+07FF", "\xE0\x9F\xBF", false},
      {"F0 80 80 80, an overlong U+0000", "\xF0\x80\x80\x80", false},
      {"F0 8F BF BF, an overlong U+FFFF", "\xF0\x8F\xBF\xBF", false},
      {"ED A0 80, the surrogate U+D800", "\xED\xA0\x80", false},
      {"ED BF BF, the surrogate U+DFFF", "\xED\xBF\xBF", false},
      {"a surrogate pair written as two sequences", "\xED\xA0\xBD\xED\xB8\x80", false},
      {"F4 90 80 80, U+110000", "\xF4\x90\x80\x80", false},
      {"F5 80 80 80, a lead above F4", "\xF5\x80\x80\x80", false},
      {"FE", "\xFE", false},
      {"FF", "\xFF", false},
      {"a two-byte form cut short", "\xC2", false},
      {"a three-byte form cut short", "\xE1\x80", false},
      {"a four-byte form cut short at the end", "OK\xF0\x90\x80", false},
      {"a lead followed by ASCII",
       "\xC2"
       "A",
       false},
      {"the standard's own ill-formed example", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", false},
  };
  // The check is non-fatal and prints the row's description, so one run names all the rows that
  // fail.
  for (const auto& c : cases) EXPECT_EQ(WellFormedUtf8(c.bytes), c.well_formed) << c.what;
}

}  // namespace
}  // namespace halverin::test
