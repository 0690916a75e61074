// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a screen cell's PC colours come out on a curses terminal: a colour pair
// (foreground * 8 + background, pair 0 being black on black) plus attributes.
namespace halverin {

enum class Palette {
  Mono,     // no colours: bright as bold, a coloured background or red on black as reverse
  Eight,    // colours 0-7: bright foregrounds as bold
  Sixteen,  // colours 0-15: bright foregrounds as colours 8-15
};

struct CellLook {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

struct PairColors {
  int fg;
  int bg;
  bool operator==(const PairColors&) const = default;
};

Palette PaletteFor(bool has_colors, int colors, int color_pairs);
// Whether the environment's NO_COLOR (its value, null when unset) asks for
// no colours: set to anything but the empty text.
bool NoColorAsked(const char* no_color);
CellLook LookOf(int fg, int bg, Palette palette);
// The curses colour numbers of a pair; pairs run from 0 to PairCount() - 1.
PairColors ColorsOfPair(int pair);
int PairCount(Palette palette);
// The curses colour that shows PC colour 0-15.
int CursesColor(int pc_color);

}  // namespace halverin
