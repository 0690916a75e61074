// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_fields.h"

#include <cstring>

namespace halverin::fuzz {
namespace {

struct Field {
  int row, first_col, last_col;
};

// Each field as the longest text its rule can give, so a longer write is a
// fault, not a choice.
constexpr Field kFields[] = {
    {3, 5, 35},    // S-meter scale and the filter labels
    {3, 44, 48},   // SPLIT
    {3, 62, 64},   // RIT
    {3, 67, 69},   // XIT
    {4, 7, 22},    // S-meter bar
    {4, 25, 29},   // 8.83 MHz filter
    {4, 31, 35},   // 455 kHz filter
    {5, 6, 24},    // S-meter scale, lower line
    {5, 61, 69},   // RIT/XIT offset
    {6, 9, 25},    // SWR and COMP bars
    {7, 5, 19},    // ALC bar
    {7, 40, 50},   // LO-SLOPE-HI
    {8, 5, 8},     // RCVE / XMIT
    {8, 20, 27},   // CW pitch
    {8, 34, 57},   // passband graphic
    {8, 61, 67},   // TONE
    {8, 69, 77},   // PL and the tone
    {10, 49, 56},  // model name
};

}  // namespace

FieldMask StatusUpdateFields() {
  FieldMask mask;
  for (const Field& f : kFields) mask.Allow(f.row, f.first_col, f.last_col);
  for (int row = 4; row <= 6; ++row) {
    mask.Allow(row, 37, 38);  // function marker
    mask.Allow(row, 39, 57);  // frequency line
    mask.Allow(row, 59, 59);  // transmit-source marker wipe
    mask.Allow(row, 72, 76);  // mode
  }
  mask.Allow(6, 48, 75);           // the empty channel's skeleton
  mask.Allow(13, 1, kScreenCols);  // the prompt row: memory notes
  return mask;
}

void FieldMask::Allow(int row, int first_col, int last_col) {
  for (int col = first_col; col <= last_col; ++col)
    cells_[(row - 1) * kScreenCols + col - 1] = true;
}

// Rows are compared whole first: the targets compare screens after every
// answer, and cell by cell that would be most of their time.
bool SameRow(const TextScreen& a, const TextScreen& b, int row) {
  return std::memcmp(&a.At(row, 1), &b.At(row, 1), sizeof(Cell) * kScreenCols) == 0;
}

CellPlace FirstWriteOutside(const TextScreen& before, const TextScreen& after,
                            const FieldMask& mask) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (SameRow(before, after, row)) continue;
    for (int col = 1; col <= kScreenCols; ++col)
      if (!mask.Allows(row, col) && !(before.At(row, col) == after.At(row, col))) return {row, col};
  }
  return {};
}

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (!SameRow(a, b, row)) return false;
  return true;
}

}  // namespace halverin::fuzz
