// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/frequency_forms.h"

namespace halverin {
namespace {

// Checks the forms of a frequency against each other: the typed megahertz, the count of 10-Hz
// units, the eleven-digit field in hertz and the text shown. Tables of worked values pin the edges
// and the refusals. A sweep then goes through the whole range, with Odometer building the expected
// forms from decimal digits without calling the functions under test. Its digits and the loop's
// count have to advance together.
struct Worked {
  std::string_view typed;
  long count;
  std::string_view field, text;
};

TEST(ParseKeyedFrequency, WorkedExamplesGiveCountFieldAndText) {
  // 14.195 MHz is 14195000 Hz, so the count is 1419500. A slash or a second point ends the number
  // and the rest is ignored: "14/195" is 14 MHz and "14.1.95" is 14.1 MHz.
  const Worked cases[] = {
      {"14.195", 1419500, "00014195000", " 14.195.00"},
      {"7.05", 705000, "00007050000", "  7.050.00"},
      {".5", 50000, "00000500000", "   .500.00"},
      {"0.5", 50000, "00000500000", "   .500.00"},
      {"8.001", 800100, "00008001000", "  8.001.00"},
      {"99.99999", 9999999, "00099999990", " 99.999.99"},
      {"14/195", 1400000, "00014000000", " 14.000.00"},
      {"14.1.95", 1410000, "00014100000", " 14.100.00"},
      {"14.19512", 1419512, "00014195120", " 14.195.12"},
      {"9.99999", 999999, "00009999990", "  9.999.99"},
      {".1", 10000, "00000100000", "   .100.00"},
      {"14.", 1400000, "00014000000", " 14.000.00"},
      {"1", 100000, "00001000000", "  1.000.00"},
      {"007.0", 700000, "00007000000", "  7.000.00"},
      {"1.8000000", 180000, "00001800000", "  1.800.00"},  // zeros below 10 Hz are exact
      {"3.5//", 350000, "00003500000", "  3.500.00"},
      {"0099.99999", 9999999, "00099999990", " 99.999.99"},
  };
  for (const Worked& c : cases) {
    const auto count = ParseKeyedFrequency(c.typed);
    // Stops the test here, because the lines below dereference the count.
    ASSERT_TRUE(count) << c.typed;
    EXPECT_EQ(*count, c.count) << c.typed;
    EXPECT_EQ(FrequencyField(*count), std::string(c.field)) << c.typed;
    EXPECT_EQ(FrequencyText(*count), c.text) << c.typed;
  }
}

TEST(ParseKeyedFrequency, TextsThatGiveNoFrequency) {
  // Some are out of range, as "0.09999", one unit below the lowest count, and "100". Others have a
  // digit other than zero below 10 Hz, as "1.800001", or no digit before what ends the number, as
  // "/14" and "..5".
  for (std::string_view typed :
       {"", "0.05", "100", "1.800001", "/", ".", "0", "0.0", "/14", "0.09999", "99.999995", "100.0",
        "000100", "123456.7", "1.8000010", "..5", "./5"}) {
    EXPECT_FALSE(ParseKeyedFrequency(typed)) << "'" << typed << "'";
  }
}

TEST(FrequencyField, OnlyForCountsFromPointOneToJustBelowOneHundredMegahertz) {
  const std::pair<long, std::string_view> edges[] = {
      {10'000, "00000100000"},  {99'999, "00000999990"},    {100'000, "00001000000"},
      {999'999, "00009999990"}, {1'000'000, "00010000000"}, {9'999'999, "00099999990"},
  };
  for (const auto& [count, field] : edges) {
    EXPECT_EQ(FrequencyField(count), std::string(field)) << count;
    // The way back: std::stol reads base ten, so the leading zeros of "0010000" do no harm and
    // give 10000.
    EXPECT_EQ(std::stol(FrequencyDigits(field)), count) << count;
  }
  for (long count : {-10'000L, -1L, 0L, 9'999L, 10'000'000L, 99'999'999L})
    EXPECT_FALSE(FrequencyField(count)) << count;
}

TEST(FrequencyDigits, AreCharactersFourToTenOfTheField) {
  EXPECT_EQ(FrequencyDigits("00014195000"), "1419500");
  EXPECT_EQ(FrequencyDigits("00000500000"), "0050000");
  // Not a field FrequencyField would make: the digits are taken by position alone.
  EXPECT_EQ(FrequencyDigits("12345678901"), "4567890");
}

TEST(FrequencyText, CountsBelowTenThousandArePlainNumbers) {
  EXPECT_EQ(FrequencyText(3000), " 3000");
  EXPECT_EQ(FrequencyText(0), " 0");
  EXPECT_EQ(FrequencyText(9999), " 9999");
  EXPECT_EQ(FrequencyText(7), " 7");
}

// The count as seven decimal digits, counted up one 10-Hz unit at a time.
class Odometer {
 public:
  // Fills from the right, so 10000 becomes "0010000". The count must not be negative, and digits
  // beyond the seventh would be lost.
  explicit Odometer(long count) {
    for (int i = 6; i >= 0; --i, count /= 10) d_[i] = static_cast<char>('0' + count % 10);
  }
  // Carries as long as a digit passes '9': "0099999" becomes "0100000". From "9999999" it wraps to
  // zeros.
  void Next() {
    for (int i = 6; i >= 0 && ++d_[i] > '9'; --i) d_[i] = '0';
  }
  std::string_view Digits() const { return {d_.data(), d_.size()}; }

  // Megahertz without leading zeros, then the point and the fraction without
  // trailing zeros; no point at all for whole megahertz.
  std::string_view Shortest(std::array<char, 8>& out) const {
    // Two digits, the point and five more fill the eight characters exactly. The view returned
    // points into out, so the next call with the same buffer overwrites it.
    std::size_t n = 0;
    if (d_[0] != '0') out[n++] = d_[0];
    // A zero here is dropped only if the digit before it is zero too: "1050000" gives "10.5", but
    // "0050000" gives ".5".
    if (d_[0] != '0' || d_[1] != '0') out[n++] = d_[1];
    int last = 6;
    while (last >= 2 && d_[last] == '0') --last;
    // For whole megahertz the search has gone back to index 1, so "1400000" gives "14".
    if (last >= 2) {
      out[n++] = '.';
      for (int i = 2; i <= last; ++i) out[n++] = d_[i];
    }
    return {out.data(), n};
  }
  bool FieldIs(const std::string& field) const {
    // The length is tested first, so that the positions after it exist.
    return field.size() == 11 && field.compare(0, 3, "000") == 0 &&
           field.compare(3, 7, d_.data(), 7) == 0 && field[10] == '0';
  }
  bool TextIs(const std::string& text) const {
    const char mhz0 = d_[0] == '0' ? ' ' : d_[0];
    const char mhz1 = d_[0] == '0' && d_[1] == '0' ? ' ' : d_[1];
    // "0050000" gives three blanks and ".500.00". The array has no end mark, so its length is
    // passed to compare.
    const char expected[] = {' ', mhz0, mhz1, '.', d_[2], d_[3], d_[4], '.', d_[5], d_[6]};
    return text.size() == 10 && text.compare(0, 10, expected, 10) == 0;
  }

 private:
  std::array<char, 7> d_{};
};

// Every multiple of 10 Hz from 0.1 to 99.99999 MHz fits in eight typed
// characters in its shortest form and must come out exact.
TEST(FrequencyForms, EveryTenHertzFromPointOneToNinetyNineMegahertzIsExact) {
  Odometer digits(kLowestCount);
  std::array<char, 8> buffer{};
  int failures = 0;
  for (long count = kLowestCount; count <= kHighestCount; ++count, digits.Next()) {
    const std::string_view typed = digits.Shortest(buffer);
    const std::optional<long> parsed = ParseKeyedFrequency(typed);
    const std::optional<std::string> field = FrequencyField(count);
    // The test of field comes before its uses, as && stops at the first failure and an empty field
    // is not dereferenced.
    const bool good = parsed == count && field && digits.FieldIs(*field) &&
                      FrequencyDigits(*field) == digits.Digits() &&
                      digits.TextIs(FrequencyText(count));
    // Reports the first ten failures but counts them all, so one fault does not flood the output
    // with millions of lines.
    if (!good && ++failures <= 10) ADD_FAILURE() << "count " << count << " typed " << typed;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace halverin
