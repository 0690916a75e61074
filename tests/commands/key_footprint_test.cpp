// SPDX-License-Identifier: GPL-3.0-or-later
// Where each key writes on the display window: exactly its own cells, so a
// blanking one character too wide or a stray write shows up at once.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/key_script.h"

namespace halverin::test {
namespace {

constexpr int kTop = 3, kBottom = 8;     // the rows of the indicators, labels and markers
constexpr int kMarkFg = 9, kMarkBg = 5;  // a colour pair no write of the program uses

using Cells = std::set<std::pair<int, int>>;

struct Span {
  int row, col, len;
};

void Mark(TextScreen& screen) {
  for (int row = kTop; row <= kBottom; ++row) {
    screen.Locate(row, 1);
    screen.Color(kMarkFg, kMarkBg);
    screen.Print(std::string(kScreenCols, 'x'));
  }
}

Cells Written(const TextScreen& screen) {
  Cells cells;
  for (int row = kTop; row <= kBottom; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      if (screen.At(row, col) != Cell{'x', kMarkFg, kMarkBg}) cells.insert({row, col});
  return cells;
}

Cells Of(const std::vector<Span>& spans) {
  Cells cells;
  for (const Span& s : spans)
    for (int col = s.col; col < s.col + s.len; ++col) cells.insert({s.row, col});
  return cells;
}

struct Footprint {
  const char* what;
  Keys before;  // pressed before the display window is marked
  Keys keys;
  std::vector<Span> writes;
};

TEST(KeyFootprint, EachKeyWritesOnlyItsOwnCells) {
  const Key kRight = ExtendedKey(scan::Right), kLeft = ExtendedKey(scan::Left);
  const std::vector<Span> markers{{4, 59, 1}, {5, 59, 1}, {6, 59, 1}};
  const Footprint cases[] = {
      {"swr label and scale", {}, {"S"}, {{6, 6, 3}, {7, 9, 12}}},
      {"comp blanks 19 of row 6", Chars("S"), {"S"}, {{6, 5, 19}, {7, 6, 17}}},
      {"alc blanks 19 of row 7", Chars("SS"), {"S"}, {{6, 6, 15}, {7, 5, 19}}},
      {"no meter blanks 18 of row 6", Chars("SSS"), {"S"}, {{6, 5, 18}}},
      {"AIP on", {}, {"I"}, {{8, 13, 3}}},
      {"AIP off", Chars("I"), {"i"}, {{8, 13, 3}}},
      {"F.LOCK on", {}, {"L"}, {{3, 52, 6}}},
      {"F.LOCK off", Chars("L"), {"l"}, {{3, 52, 6}}},
      {"SCAN on", {}, {Fn(9)}, {{3, 72, 4}}},
      {"SCAN off", {Fn(9)}, {Fn(9)}, {{3, 72, 4}}},
      {"step box on Right", {}, {kRight}, {{6, 27, 7}}},
      {"step box on Left", {kRight}, {kLeft}, {{6, 27, 7}}},
      {"transmit source", {}, {Fn(2), "2"}, markers},
      {"receive source", {}, {Fn(1), "1"}, markers},
      {"RIT toggle", {}, {Fn(5)}, {}},
      {"XIT toggle", {}, {"X"}, {}},
      {"fine tuning toggle", {}, {"W"}, {}},
      {"meter reading", {}, {"R"}, {}},
      {"transmit switch", {}, {Fn(10)}, {}},
      {"tone step", {}, {"T"}, {}},
      {"tuning up", {}, {ExtendedKey(scan::Up)}, {}},
  };
  for (const Footprint& c : cases) {
    Scenario s;
    StartWith(s, "", c.before);
    s.Then([&] { Mark(s.screen); });
    for (const Key& key : c.keys) s.Press(key);
    Cells written;
    s.Then([&] { written = Written(s.screen); });
    s.Run();
    ASSERT_TRUE(s.wait.script.empty()) << c.what;
    EXPECT_EQ(written, Of(c.writes)) << c.what << ": " << KeysText(c.keys);
  }
}

}  // namespace
}  // namespace halverin::test
