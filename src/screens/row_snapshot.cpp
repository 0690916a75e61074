// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/row_snapshot.h"

#include <string>

namespace halverin {

// Copies whole screen rows with the cursor and colours, and later puts them back. The constructor
// only makes room, both end rows included: rows 14 to 24 take 11 times 80 cells. Keep must run
// before a restore, which otherwise has no picture to return to.
RowSnapshot::RowSnapshot(TextScreen& screen, int first_row, int last_row)
    : screen_(screen),
      first_row_(first_row),
      last_row_(last_row),
      cells_(static_cast<std::size_t>(last_row - first_row + 1) * kScreenCols) {}

void RowSnapshot::Keep() {
  auto cell = cells_.begin();
  for (int row = first_row_; row <= last_row_; ++row)
    for (int col = 1; col <= kScreenCols; ++col) *cell++ = screen_.At(row, col);
  cursor_row_ = screen_.CursorRow();
  cursor_col_ = screen_.CursorCol();
  fg_ = screen_.Fg();
  bg_ = screen_.Bg();
}

void RowSnapshot::RestoreCells() {
  auto kept = cells_.begin();
  for (int row = first_row_; row <= last_row_; ++row)
    for (int col = 1; col <= kScreenCols; ++col, ++kept) {
      // Only cells that differ are printed; skipping breaks the run, so each printed cell needs
      // its own Locate.
      if (screen_.At(row, col) == *kept) continue;
      screen_.Locate(row, col);
      screen_.Color(kept->fg, kept->bg);
      screen_.Print(std::string(1, static_cast<char>(kept->ch)));
    }
}

void RowSnapshot::Restore() {
  RestoreCells();
  // Last, because RestoreCells moves the cursor and changes the colours.
  screen_.Locate(cursor_row_, cursor_col_);
  screen_.Color(fg_, bg_);
}

}  // namespace halverin
