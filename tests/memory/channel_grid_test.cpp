// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/channel_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/colors.h"
#include "support/screen_expect.h"

namespace halverin {
namespace {

// Checks how one cell of the memory grid is worded and placed. Tables of strings go through
// GridFrequencyText, GridModeName and RecordPlace, and each result is compared with the one listed
// beside its input. The tests share no data, so cases can be added in any order.
struct FrequencyCase {
  std::string frequency;
  std::string text;
};

// Five decimals of megahertz; digits 1 to 3 and 11 are never shown. A short
// field from a file of elsewhere still gives nine characters.
TEST(GridFrequencyText, NineCharactersOfMegahertz) {
  // In 12328500009 digits 4 and 5 give 28 and digits 6 to 10 give 50000. Leading zeros of the
  // megahertz turn blank, so 00000500000 has nothing before its point.
  const FrequencyCase cases[] = {
      {"00014025000", " 14.02500"}, {"00007050000", "  7.05000"},
      {"00000500000", "   .50000"}, {"00000035000", "   .03500"},
      {"12328500009", " 28.50000"}, {"00001800000", "  1.80000"},
      {"0001419", " 14.19   "},     {"", " .       "},
  };
  for (const FrequencyCase& c : cases)
    EXPECT_EQ(GridFrequencyText(c.frequency), c.text) << c.frequency;
}

TEST(GridModeName, ThreeCharactersForEveryMode) {
  const std::pair<std::string, std::string> cases[] = {
      {"1", "LSB"}, {"2", "USB"}, {"3", "CW "}, {"4", "FM "}, {"5", "AM "},
      {"6", "FSK"}, {"7", "???"}, {"0", "???"}, {"", "???"},  {"12", "???"},
  };
  for (const auto& [mode, name] : cases) EXPECT_EQ(GridModeName(mode), name) << mode;
}

struct PlaceCase {
  std::string channel;
  std::optional<GridPlace> place;
};

// The channel's leading digits count, as the number they make.
TEST(RecordPlace, RowAndColumnOfTheChannelsBlock) {
  // The row is 4 plus the channel modulo 20, and the block is the channel divided by 20: 45 gives
  // row 9 in block 2, at column 35. A text without digits counts as 0, and a number too long for
  // 64 bits must be refused just like 100.
  const PlaceCase cases[] = {
      {"00", GridPlace{4, 3}},
      {"19", GridPlace{23, 3}},
      {"20", GridPlace{4, 19}},
      {"45", GridPlace{9, 35}},
      {"60", GridPlace{4, 50}},
      {"79", GridPlace{23, 50}},
      {"80", GridPlace{4, 65}},
      {"99", GridPlace{23, 65}},
      {"7", GridPlace{11, 3}},
      {"05x", GridPlace{9, 3}},
      {"ab", GridPlace{4, 3}},
      {"100", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const PlaceCase& c : cases) {
    const std::optional<GridPlace> place = RecordPlace(c.channel);
    // This has to stop the test on a mismatch, because c.place is dereferenced below.
    ASSERT_EQ(place.has_value(), c.place.has_value()) << c.channel;
    if (!place) continue;
    EXPECT_EQ(place->row, c.place->row) << c.channel;
    EXPECT_EQ(place->col, c.place->col) << c.channel;
  }
}

struct RecordCase {
  const char* name;
  MemoryRecord record;
  std::vector<test::Shown> shown;  // nothing else on the screen changes
};

// The frequency and a blank in light cyan, the mode in light red, at the
// channel's place; an empty record or one past the grid writes nothing.
TEST(ShowMemoryRecord, FrequencyAndModeAtTheChannelsPlaceOnly) {
  const auto record = [](std::string channel, std::string frequency, std::string mode) {
    MemoryRecord r;
    r.channel = std::move(channel);
    r.frequency = std::move(frequency);
    r.mode = std::move(mode);
    return r;
  };
  const RecordCase cases[] = {
      {"FirstBlock",
       record("05", "00014025000", "2"),
       {{9, 3, " 14.02500 ", color::LightCyan, color::Black},
        {9, 13, "USB", color::LightRed, color::Black}}},
      {"LastChannel",
       record("99", "00007050000", "9"),
       {{23, 65, "  7.05000 ", color::LightCyan, color::Black},
        {23, 75, "???", color::LightRed, color::Black}}},
      {"Empty", record("", "00014025000", "2"), {}},
      {"PastTheGrid", record("100", "00014025000", "2"), {}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextScreen before;
    TextScreen screen;
    ShowMemoryRecord(screen, c.record);
    std::size_t cells = 0;
    for (const test::Shown& shown : c.shown) {
      EXPECT_TRUE(test::Shows(screen, shown));
      cells += shown.text.size();
    }
    std::size_t changed = 0;
    for (int row = 1; row <= kScreenRows; ++row)
      for (int col = 1; col <= kScreenCols; ++col)
        changed += screen.At(row, col) == before.At(row, col) ? 0 : 1;
    EXPECT_EQ(changed, cells);
  }
}

}  // namespace
}  // namespace halverin
