// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cell_look.h"

#include <array>

namespace halverin {

// Turns PC colours into curses pairs and attributes. LookOf() packs both colours into a pair
// number, and ColorsOfPair() splits it again and maps each half through CursesColor(), so both
// must keep the same layout. PaletteFor() picks the richest palette whose PairCount() fits the
// terminal.
int CursesColor(int pc_color) {
  // The PC palette runs blue-green-cyan-red, curses red-green-yellow-blue.
  static constexpr std::array<int, 8> kBase = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[pc_color & 7] + (pc_color & 8);
}

Palette PaletteFor(bool has_colors, int colors, int color_pairs) {
  if (has_colors && colors >= 16 && color_pairs >= PairCount(Palette::Sixteen))
    return Palette::Sixteen;
  if (has_colors && colors >= 8 && color_pairs >= PairCount(Palette::Eight)) return Palette::Eight;
  return Palette::Mono;
}

bool NoColorAsked(const char* no_color) { return no_color != nullptr && no_color[0] != '\0'; }

int PairCount(Palette palette) {
  switch (palette) {
    case Palette::Sixteen: return 128;
    case Palette::Eight: return 64;
    case Palette::Mono: break;
  }
  return 0;
}

CellLook LookOf(int fg, int bg, Palette palette) {
  CellLook look;
  look.blink = fg >= 16;
  fg &= 15;
  bg &= 7;
  const bool bright = fg >= 8;
  switch (palette) {
    case Palette::Sixteen: look.pair = fg * 8 + bg; break;
    case Palette::Eight:
      look.pair = (fg & 7) * 8 + bg;
      look.bold = bright;
      break;
    case Palette::Mono:
      look.bold = bright;
      // Red on the display window marks something (the passband's centre,
      // the S-meter's red zone, SPLIT): bold alone would not tell it from
      // the white beside it.
      look.reverse = bg != 0 || (bg == 0 && (fg & 7) == 4);
      break;
  }
  return look;
}

PairColors ColorsOfPair(int pair) { return {CursesColor(pair / 8), CursesColor(pair % 8)}; }

}  // namespace halverin
