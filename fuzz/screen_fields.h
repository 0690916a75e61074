// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells a status update may write: the live fields of the main display
// and the prompt row. Anything else belongs to the frame and the legend.
#include <array>

#include "platform/text_screen.h"

namespace halverin::fuzz {

// The cells some drawing may change.
class FieldMask {
 public:
  bool Allows(int row, int col) const { return cells_[(row - 1) * kScreenCols + col - 1]; }
  void Allow(int row, int first_col, int last_col);

 private:
  std::array<bool, kScreenRows * kScreenCols> cells_{};
};

FieldMask StatusUpdateFields();

// The first cell that differs between the screens and lies outside the
// mask; row 0 when there is none.
struct CellPlace {
  int row = 0, col = 0;
};
CellPlace FirstWriteOutside(const TextScreen& before, const TextScreen& after,
                            const FieldMask& mask);

bool SameScreen(const TextScreen& a, const TextScreen& b);

}  // namespace halverin::fuzz
