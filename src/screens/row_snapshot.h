// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows of the screen as they stood, to be put back after something wrote
// over them: an answer from the radio over a question, a long typed line
// over the legend.
#include <vector>

#include "platform/text_screen.h"

namespace halverin {

class RowSnapshot {
 public:
  RowSnapshot(TextScreen& screen, int first_row, int last_row);
  RowSnapshot(TextScreen& screen, int row) : RowSnapshot(screen, row, row) {}
  // Remembers the rows as they stand now, with the cursor and the colours.
  void Keep();
  // Writes back the cells that changed since.
  void RestoreCells();
  // The cells, then the cursor and the colours, as they were kept.
  void Restore();

 private:
  TextScreen& screen_;
  int first_row_, last_row_;
  std::vector<Cell> cells_;
  int cursor_row_ = 1, cursor_col_ = 1, fg_ = 7, bg_ = 0;
};

}  // namespace halverin
