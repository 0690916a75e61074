// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80 x 25 cell buffer that all drawing goes to. Characters are code page
// 437 bytes; a presenter shows the buffer on a real terminal.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace halverin {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
// Most terminals open at 80 x 24. The last row of the buffer holds nothing
// the operator needs, so a terminal one row short shows rows 1 to 24 as they
// are and leaves the last one out.
constexpr int kLeastShownRows = kScreenRows - 1;

struct Cell {
  unsigned char ch = ' ';
  unsigned char fg = 7;  // 0-15, 16-31 blinking
  unsigned char bg = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  // Rows and columns count from 1; out-of-range positions are clamped.
  void Locate(int row, int col);
  void Color(int fg, int bg);
  // Writes at the cursor and leaves the cursor behind the text. A write that
  // fills column 80 wraps only when the next character comes, and the screen
  // never scrolls: row 25 is the last row written to.
  void Print(std::string_view cp437);
  void NewLine();
  // Fills the screen with blanks in the current colours; cursor to 1,1.
  void Cls();
  // The cursor is shown only where the operator types; hidden at start.
  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursor_visible_; }
  // How many rows the terminal shows (kLeastShownRows to kScreenRows), told
  // by the presenter, for a writer that picks the rows it goes on to.
  void SetShownRows(int rows);
  int ShownRows() const { return shown_rows_; }

  const Cell& At(int row, int col) const;
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_ > kScreenCols ? kScreenCols : col_; }
  int Fg() const { return fg_; }
  int Bg() const { return bg_; }
  // The characters of one row from col, len cells long (for checks and dumps).
  std::string Text(int row, int col, int len) const;
  // Counts every change, so a presenter can skip untouched frames.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Put(unsigned char ch);
  std::array<Cell, kScreenRows * kScreenCols> cells_{};
  int row_ = 1;
  int col_ = 1;  // kScreenCols + 1 while a wrap is pending
  int fg_ = 7;
  int bg_ = 0;
  bool cursor_visible_ = false;
  int shown_rows_ = kScreenRows;
  std::uint64_t generation_ = 0;
};

}  // namespace halverin
