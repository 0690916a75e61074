// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cell_look.h"

#include <gtest/gtest.h>

#include <set>

namespace halverin {
namespace {

// Checks how the colours of a PC text cell become a curses look: a pair number with flags for
// bold, blinking and reverse. Foregrounds run from 0 to 31, where 8 adds brightness and 16
// blinking; backgrounds run from 0 to 7. With colours the pair is foreground * 8 + background, and
// ColorsOfPair must lead back from it to the curses colours. The palette, chosen from the
// terminal's abilities, decides whether brightness is a colour of its own or bold.
TEST(CellLook, PcColoursBecomeCursesColours) {
  // curses: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two orders differ by swapping bits 0 and 2, blue and red, while bit 3 stays: 3 (011)
  // becomes 6 (110), and 9 (1001) becomes 12 (1100).
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(CursesColor(pc), expected[pc]) << pc;
}

TEST(CellLook, SixteenColoursUseBrightColoursAndPairs) {
  struct Case {
    int fg, bg;
    CellLook look;
  } cases[] = {
      {7, 0, {7 * 8 + 0, false, false, false}},  {15, 3, {15 * 8 + 3, false, false, false}},
      {31, 0, {15 * 8 + 0, false, true, false}},  // blinking white
      {23, 0, {7 * 8 + 0, false, true, false}},   // blinking light grey
      {0, 0, {0, false, false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookOf(c.fg, c.bg, Palette::Sixteen), c.look) << c.fg << "/" << c.bg;
}

TEST(CellLook, EightColoursShowBrightAsBold) {
  EXPECT_EQ(LookOf(14, 4, Palette::Eight), (CellLook{6 * 8 + 4, true, false, false}));
  EXPECT_EQ(LookOf(28, 0, Palette::Eight), (CellLook{4 * 8 + 0, true, true, false}));
  EXPECT_EQ(LookOf(6, 0, Palette::Eight), (CellLook{6 * 8 + 0, false, false, false}));
}

TEST(CellLook, MonoShowsBackgroundsReversed) {
  // Without colours the pair stays 0, and a background other than black shows only as reverse.
  EXPECT_EQ(LookOf(15, 3, Palette::Mono), (CellLook{0, true, false, true}));
  EXPECT_EQ(LookOf(7, 0, Palette::Mono), (CellLook{0, false, false, false}));
}

// The red marks on the black display window stand apart from the white
// beside them: the passband's centre block, the S-meter's red blocks.
TEST(CellLook, MonoShowsRedOnBlackReversedApartFromWhite) {
  EXPECT_EQ(LookOf(12, 0, Palette::Mono), (CellLook{0, true, false, true}));
  EXPECT_EQ(LookOf(4, 0, Palette::Mono), (CellLook{0, false, false, true}));
  EXPECT_EQ(LookOf(28, 0, Palette::Mono), (CellLook{0, true, true, true}));
  EXPECT_NE(LookOf(12, 0, Palette::Mono), LookOf(15, 0, Palette::Mono));
}

TEST(CellLook, PairsCarryTheCellsColours) {
  for (Palette palette : {Palette::Eight, Palette::Sixteen}) {
    std::set<int> pairs;
    for (int fg = 0; fg < 32; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const CellLook look = LookOf(fg, bg, palette);
        // Together with the count below this shows that the pairs have no gaps: the 256 cells fall
        // onto 16 * 8 = 128 pairs or 8 * 8 = 64.
        ASSERT_LT(look.pair, PairCount(palette));
        pairs.insert(look.pair);
        const int shown_fg = palette == Palette::Sixteen ? (fg & 15) : (fg & 7);
        EXPECT_EQ(ColorsOfPair(look.pair), (PairColors{CursesColor(shown_fg), CursesColor(bg)}));
      }
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), PairCount(palette));
  }
}

TEST(CellLook, PaletteFromTerminalAbilities) {
  EXPECT_EQ(PaletteFor(true, 256, 65536), Palette::Sixteen);
  EXPECT_EQ(PaletteFor(true, 16, 256), Palette::Sixteen);
  EXPECT_EQ(PaletteFor(true, 8, 64), Palette::Eight);
  // Sixteen colours need 128 pairs, so 64 allow only the eight-colour palette; 32 in the next line
  // are too few even for that.
  EXPECT_EQ(PaletteFor(true, 16, 64), Palette::Eight);
  EXPECT_EQ(PaletteFor(true, 8, 32), Palette::Mono);
  EXPECT_EQ(PaletteFor(false, 0, 0), Palette::Mono);
}

}  // namespace
}  // namespace halverin

namespace halverin {
namespace {

// Set to anything but nothing, NO_COLOR asks for the look of a terminal
// without colours.
TEST(CellLook, NoColorAskedForByAnyValueButTheEmptyOne) {
  struct Case {
    const char* value;
    bool asked;
  } cases[] = {{nullptr, false}, {"", false}, {"1", true}, {"0", true}, {"yes", true}, {" ", true}};
  // A null value stands for an unset variable; it is replaced in the message because a null char
  // pointer must not be streamed.
  for (const Case& c : cases)
    EXPECT_EQ(NoColorAsked(c.value), c.asked) << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace halverin
