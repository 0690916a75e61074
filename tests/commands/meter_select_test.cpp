// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/key_script.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;

// Upper and lower case step the same way, so the letter case carries no direction here. The first
// press sends 1, the fourth wraps from 3 to 0, and the fifth sends 1 again.
TEST(MeterSelect, CyclesSwrCompAlcNoneFromStartUp) {
  EXPECT_EQ(CommandsFor("", Chars("SsSsS")),
            (Sent{"rm1;IF;", "rm2;IF;", "rm3;IF;", "rm0;IF;", "rm1;IF;"}));
}

// The request carries no digit and leaves the cycle where it was: the S after each R still moves
// on, from rm1 to rm2.
TEST(MeterReadRequest, AsksTheSameWhateverMeterIsSelected) {
  EXPECT_EQ(CommandsFor("", Chars("RSrSR")),
            (Sent{"rm;IF;", "rm1;IF;", "rm;IF;", "rm2;IF;", "rm;IF;"}));
}

void ExpectCells(const Scenario& s, int row, int col, const std::string& text, int fg,
                 const char* step) {
  EXPECT_EQ(s.Text(row, col, static_cast<int>(text.size())), text) << step;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Cell& cell = s.At(row, col + static_cast<int>(i));
    // A blank shows no foreground, so its colour is compared with itself and passes. The
    // background is checked for blanks too.
    EXPECT_EQ(cell.fg, text[i] == ' ' ? cell.fg : fg) << step << " col " << col + i;
    EXPECT_EQ(cell.bg, 0) << step << " col " << col + i;
  }
}

TEST(MeterSelect, EachStepLeavesOnlyItsOwnLabel) {
  const std::string alc = std::string(4, '\xC4') + "- alc " + std::string(4, '\xC4') + "-";
  const std::string blank19(19, ' ');
  Scenario s;
  StartWith(s, "", {"S"});
  s.Then([&] {
    ExpectCells(s, 6, 5, " swr ", 15, "swr");
    ExpectCells(s, 7, 9, " 1 1.5  2  3", 15, "swr scale");
  });
  // The checks run inside s.Run(), in script order, so each sees the screen between two presses.
  s.Type("S");
  s.Then([&] {
    ExpectCells(s, 6, 5, blank19, 0, "comp blanks row 6");
    ExpectCells(s, 7, 5, " comp 10   20   dB", 15, "comp");
  });
  s.Type("S");
  s.Then([&] {
    ExpectCells(s, 6, 5, " " + alc, 12, "alc");
    ExpectCells(s, 7, 5, blank19, 0, "alc blanks row 7");
  });
  s.Type("S");
  s.Then([&] {
    ExpectCells(s, 6, 5, std::string(18, ' '), 0, "none");
    ExpectCells(s, 7, 5, blank19, 0, "none");
  });
  s.Run();
  // Steps left in the script would mean that checks never ran, and the test would pass without
  // them.
  EXPECT_TRUE(s.wait.script.empty());
}

}  // namespace
}  // namespace halverin::test
