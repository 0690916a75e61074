// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_screen.h"

#include <algorithm>

namespace halverin {

// Keeps the screen as a row-by-row array of cells, with one cursor and one colour pair that later
// writes use. Print hands each character to Put, which stores it and moves the cursor. Changes to
// cells or cursor visibility raise generation_, while Locate, Color and SetShownRows leave it
// alone.
TextScreen::TextScreen() { cells_.fill(Cell{' ', 7, 0}); }

void TextScreen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kScreenRows);
  col_ = std::clamp(col, 1, kScreenCols);
}

void TextScreen::Color(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 7);
}

void TextScreen::Put(unsigned char ch) {
  // A character in column 80 leaves col_ at 81, and the wrap happens here when another one comes.
  if (col_ > kScreenCols) {
    if (row_ < kScreenRows) {
      ++row_;
      col_ = 1;
    } else {
      col_ = kScreenCols;  // last cell of the screen: overwrite, never scroll
    }
  }
  Cell& cell = cells_[(row_ - 1) * kScreenCols + (col_ - 1)];
  const Cell next{ch, static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)};
  if (!(cell == next)) {
    cell = next;
    ++generation_;
  }
  ++col_;
}

void TextScreen::Print(std::string_view cp437) {
  for (char c : cp437) Put(static_cast<unsigned char>(c));
  ++generation_;  // the cursor moved
}

void TextScreen::NewLine() {
  // Setting the column drops a pending wrap, so a line of exactly 80 characters followed by
  // NewLine moves down one row, not two.
  if (row_ < kScreenRows) ++row_;
  col_ = 1;
  ++generation_;
}

void TextScreen::Cls() {
  cells_.fill(Cell{' ', static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)});
  row_ = 1;
  col_ = 1;
  ++generation_;
}

void TextScreen::SetCursorVisible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  ++generation_;
}

void TextScreen::SetShownRows(int rows) {
  shown_rows_ = std::clamp(rows, kLeastShownRows, kScreenRows);
}

const Cell& TextScreen::At(int row, int col) const {
  row = std::clamp(row, 1, kScreenRows);
  col = std::clamp(col, 1, kScreenCols);
  return cells_[(row - 1) * kScreenCols + (col - 1)];
}

std::string TextScreen::Text(int row, int col, int len) const {
  std::string out;
  // Stops at the row's end: from column 78 with len 5 it returns three characters.
  for (int c = col; c < col + len && c <= kScreenCols; ++c)
    out.push_back(static_cast<char>(At(row, c).ch));
  return out;
}

}  // namespace halverin
