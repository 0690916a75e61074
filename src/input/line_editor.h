// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of one line being typed and the cursor in it, changed key by key.
// Knows nothing of the screen, so the editing rules stand on their own.
#include <cstddef>
#include <string>

#include "platform/keyboard.h"

namespace halverin {

class LineEditor {
 public:
  static constexpr std::size_t kMostChars = 255;

  enum class Outcome { TextChanged, CursorMoved, Ignored, Ended };

  // Enter ends the line; printable characters (code page 437 included) go in
  // at the cursor; Backspace, Del, Esc, Left, Right, Home and End edit; every
  // other key leaves the line as it is.
  Outcome Apply(const Key& key);

  const std::string& Text() const { return text_; }
  std::size_t Cursor() const { return cursor_; }

 private:
  Outcome Character(unsigned char c);
  Outcome Extended(int scan_code);
  Outcome Insert(char c);
  Outcome EraseAt(std::size_t at);
  Outcome MoveTo(std::size_t at);

  std::string text_;
  std::size_t cursor_ = 0;
};

}  // namespace halverin
