#include "input/prompt_row.h"

#include <string>

#include "input/key_wait.h"

namespace halverin {

void PromptRow::Keep() {
  for (int col = 1; col <= kScreenCols; ++col) cells_[col - 1] = screen_.At(row_, col);
  cursor_row_ = screen_.CursorRow();
  cursor_col_ = screen_.CursorCol();
  fg_ = screen_.Fg();
  bg_ = screen_.Bg();
}

void PromptRow::Restore() {
  for (int col = 1; col <= kScreenCols; ++col) {
    const Cell& kept = cells_[col - 1];
    if (screen_.At(row_, col) == kept) continue;
    screen_.Locate(row_, col);
    screen_.Color(kept.fg, kept.bg);
    screen_.Print(std::string(1, static_cast<char>(kept.ch)));
  }
  screen_.Locate(cursor_row_, cursor_col_);
  screen_.Color(fg_, bg_);
}

Key WaitKeyInRange(Program& p, PromptRow& row, char first, char last, TypeAhead type_ahead) {
  const auto in_range = [&](const Key& key) {
    const auto c = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    return c >= static_cast<unsigned char>(first) && c <= static_cast<unsigned char>(last);
  };
  for (;;) {
    const AfterAnswers put_back = [&row] { row.Restore(); };
    const Key key = type_ahead == TypeAhead::Discard ? DiscardAndWaitKey(p, put_back)
                                                     : WaitKey(p, put_back);
    row.Restore();
    if (in_range(key)) return key;
  }
}

}  // namespace halverin
