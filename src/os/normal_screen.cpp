// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/normal_screen.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cwchar>

#include "os/terminfo_padding.h"
#include "platform/cp437.h"

namespace halverin {
namespace {

// Padding is for hardware terminals at low speeds; written as it stands it
// would show as text ("$<2>" on a vt100).
void Append(std::string& out, const char* capability) {
  if (capability != nullptr && capability != reinterpret_cast<const char*>(-1))
    out += WithoutPadding(capability);
}

// Explicit colours throughout, pair 0 included: the terminal's own default
// colours may be anything.
std::string LookText(int fg, int bg, Palette palette) {
  const CellLook look = LookOf(fg, bg, palette);
  std::string out;
  Append(out, exit_attribute_mode);
  if (palette != Palette::Mono) {
    const PairColors colors = ColorsOfPair(look.pair);
    if (set_a_foreground != nullptr) Append(out, tiparm(set_a_foreground, colors.fg));
    if (set_a_background != nullptr) Append(out, tiparm(set_a_background, colors.bg));
  }
  if (look.bold) Append(out, enter_bold_mode);
  if (look.blink) Append(out, enter_blink_mode);
  if (look.reverse) Append(out, enter_reverse_mode);
  return out;
}

void MoveTo(std::string& out, int row, int col) {
  if (cursor_address != nullptr) Append(out, tiparm(cursor_address, row - 1, col - 1));
}

bool SameLook(const Cell& a, const Cell& b) { return a.fg == b.fg && a.bg == b.bg; }

// A blank in the cleared colours is already on the screen after the clear.
bool Cleared(const Cell& cell, const Cell& clear) {
  return cell.ch == ' ' && cell.bg == clear.bg && ((cell.fg & 15) == (clear.fg & 15));
}

// From the row's first cell that the clear did not already give to its last.
void PaintRow(std::string& out, const TextScreen& screen, int row, bool last_row, const Cell& clear,
              Palette palette, bool utf8) {
  int first = 0, last = 0;
  for (int col = 1; col <= kScreenCols; ++col) {
    if (Cleared(screen.At(row, col), clear)) continue;
    if (first == 0) first = col;
    last = col;
  }
  if (first == 0) return;
  // Some terminals wrap at once after the last cell, which would scroll.
  if (last_row && last == kScreenCols) --last;
  MoveTo(out, row, first);
  const Cell* current = nullptr;
  for (int col = first; col <= last; ++col) {
    const Cell& cell = screen.At(row, col);
    if (current == nullptr || !SameLook(*current, cell)) out += LookText(cell.fg, cell.bg, palette);
    current = &cell;
    if (!utf8) {
      out += InLocaleCharset(cell.ch);
      continue;
    }
    const auto glyph = static_cast<wchar_t>(Cp437ToUnicode(cell.ch));
    AppendUtf8(out, wcwidth(glyph) == 1 ? Cp437ToUnicode(cell.ch) : U'?');
  }
}

}  // namespace

std::string NormalScreenPicture(const TextScreen& screen, Palette palette, int rows, bool utf8) {
  rows = std::clamp(rows, 1, kScreenRows);
  const Cell clear = screen.At(1, 1);
  std::string out = LookText(clear.fg, clear.bg, palette);
  Append(out, clear_screen);
  for (int row = 1; row <= rows; ++row)
    PaintRow(out, screen, row, row == rows, clear, palette, utf8);
  out += LookText(screen.Fg(), screen.Bg(), palette);
  MoveTo(out, std::min(screen.CursorRow(), rows), screen.CursorCol());
  Append(out, cursor_normal);
  return out;
}

}  // namespace halverin
