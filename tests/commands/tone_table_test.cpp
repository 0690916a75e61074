/*
 * Checks the tone table by loading it and comparing sample entries, its rising order and the
 * unused entry 0, then checks how a frequency in tenths is turned into display text.
 */
#include "commands/tone_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace halverin::test {
namespace {

TEST(ToneTable, HoldsEveryToneInTenthsOfAHertzInOrder) {
  ToneTable table{};
  LoadToneTable(table);
  const std::vector<std::pair<int, int>> entries{
      {1, 670},   {2, 719},   {8, 885},   {11, 974},  {12, 1000}, {13, 1035}, {14, 1072},
      {18, 1230}, {24, 1514}, {25, 1567}, {31, 1928}, {32, 2035}, {36, 2336}, {38, 2503}};
  for (const auto& [number, tenths] : entries)
    EXPECT_EQ(table[number], tenths) << "tone " << number;
  EXPECT_EQ(table[0], 0) << "entry 0 is not a tone";
  for (int n = 2; n <= kToneCount; ++n) EXPECT_GT(table[n], table[n - 1]) << "tone " << n;
}

TEST(ToneTable, LoadingReplacesWhateverTheTableHeld) {
  ToneTable once{}, twice{};
  LoadToneTable(once);
  // Filling with -1 first shows that loading writes entry 0 as well.
  twice.fill(-1);
  LoadToneTable(twice);
  LoadToneTable(twice);
  EXPECT_EQ(once, twice);
}

// A whole number of hertz drops its decimal and gets three blanks instead: 670 becomes " 67   ",
// while 885 keeps its digit.
TEST(ToneFreqText, LeadingBlankNoTrailingZerosShortOnesPadded) {
  const std::vector<std::pair<int, std::string>> cases{
      {885, " 88.5"},   {670, " 67   "},  {1000, " 100   "}, {1230, " 123   "},
      {2503, " 250.3"}, {1035, " 103.5"}, {974, " 97.4"},
  };
  for (const auto& [tenths, text] : cases) EXPECT_EQ(ToneFreqText(tenths), text) << tenths;
}

}  // namespace
}  // namespace halverin::test
