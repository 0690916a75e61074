// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

// Compares screen cells with an expected text or expected colours. Both checks stop at the first
// cell that differs and return a failure that names its place and what it holds; the small helpers
// here word that message.
std::string Where(int row, int col) {
  return "row " + std::to_string(row) + " col " + std::to_string(col);
}

// The code stands beside the character because bytes outside ASCII may not print legibly.
std::string Describe(const Cell& c) {
  return "'" + std::string(1, static_cast<char>(c.ch)) + "' (" + std::to_string(c.ch) + ") " +
         std::to_string(c.fg) + " on " + std::to_string(c.bg);
}

}  // namespace

::testing::AssertionResult Shows(const TextScreen& screen, const Shown& e) {
  // Each byte takes one column and the row never changes, so a text must fit on its row. An empty
  // text succeeds without looking at a cell.
  for (std::size_t i = 0; i < e.text.size(); ++i) {
    const int col = e.col + static_cast<int>(i);
    const Cell& got = screen.At(e.row, col);
    const Cell want{static_cast<unsigned char>(e.text[i]), static_cast<unsigned char>(e.fg),
                    static_cast<unsigned char>(e.bg)};
    if (!(got == want))
      return ::testing::AssertionFailure()
             << "\"" << e.text << "\" at " << Where(e.row, e.col) << ": " << Where(e.row, col)
             << " is " << Describe(got) << ", want " << Describe(want) << "; the row reads \""
             << screen.Text(e.row, 1, kScreenCols) << "\"";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Painted(const TextScreen& screen, int top, int left, int bottom,
                                   int right, int bg, int fg) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      const Cell& got = screen.At(row, col);
      // With fg at -1 only the background counts: a cell of 7 on 3 passes for bg 3.
      if (got.bg != bg || (fg >= 0 && got.fg != fg))
        return ::testing::AssertionFailure()
               << Where(row, col) << " is " << Describe(got) << ", want background " << bg
               << (fg >= 0 ? " foreground " + std::to_string(fg) : std::string());
    }
  return ::testing::AssertionSuccess();
}

}  // namespace halverin::test
