// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tone_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace halverin::test {
namespace {

// Compares the loaded tone table with a written-out list, checks that a load overwrites old
// contents, and checks how a frequency turns into text. Frequencies are whole tenths of a hertz,
// so 885 means 88.5 Hz, and a tone's number is its index in the table.
TEST(ToneTable, HoldsEveryToneInTenthsOfAHertzInOrder) {
  ToneTable table{};
  LoadToneTable(table);
  // Every tone, in columns of ten numbers.
  // clang-format off
  const std::vector<std::pair<int, int>> entries{
      {1, 670},   {11, 974},  {21, 1365}, {31, 1928},
      {2, 719},   {12, 1000}, {22, 1413}, {32, 2035},
      {3, 744},   {13, 1035}, {23, 1462}, {33, 2107},
      {4, 770},   {14, 1072}, {24, 1514}, {34, 2181},
      {5, 797},   {15, 1109}, {25, 1567}, {35, 2257},
      {6, 825},   {16, 1148}, {26, 1622}, {36, 2336},
      {7, 854},   {17, 1188}, {27, 1679}, {37, 2418},
      {8, 885},   {18, 1230}, {28, 1738}, {38, 2503},
      {9, 915},   {19, 1273}, {29, 1799},
      {10, 948},  {20, 1318}, {30, 1862},
  };
  // clang-format on
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kToneCount));
  for (const auto& [number, tenths] : entries)
    EXPECT_EQ(table[number], tenths) << "tone " << number;
  EXPECT_EQ(table[0], 0) << "entry 0 is not a tone";
  // Starts at 2 because entry 1 has no tone before it; the strict comparison also rules out
  // duplicates.
  for (int n = 2; n <= kToneCount; ++n) EXPECT_GT(table[n], table[n - 1]) << "tone " << n;
}

TEST(ToneTable, LoadingReplacesWhateverTheTableHeld) {
  ToneTable once{}, twice{};
  LoadToneTable(once);
  // An entry the load left alone would stay -1 here but 0 in `once`, so the comparison would fail.
  twice.fill(-1);
  LoadToneTable(twice);
  LoadToneTable(twice);
  EXPECT_EQ(once, twice);
}

TEST(ToneFreqText, LeadingBlankNoTrailingZerosShortOnesPadded) {
  // A whole number of hertz drops its point and zero for blanks: 670 gives " 67   ", while 1035
  // keeps its tenth as " 103.5".
  const std::vector<std::pair<int, std::string>> cases{
      {885, " 88.5"},   {670, " 67   "},  {1000, " 100   "}, {1230, " 123   "},
      {2503, " 250.3"}, {1035, " 103.5"}, {974, " 97.4"},
  };
  for (const auto& [tenths, text] : cases) EXPECT_EQ(ToneFreqText(tenths), text) << tenths;
}

}  // namespace
}  // namespace halverin::test
