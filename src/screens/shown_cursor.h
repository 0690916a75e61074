// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cursor shown while the operator types (a line, a frequency, digits),
// hidden again however the typing ends, a continuation included.
#include "platform/text_screen.h"

namespace halverin {

class ShownCursor {
 public:
  explicit ShownCursor(TextScreen& screen) : screen_(screen), was_(screen.CursorVisible()) {
    screen_.SetCursorVisible(true);
  }
  ~ShownCursor() { screen_.SetCursorVisible(was_); }
  ShownCursor(const ShownCursor&) = delete;
  ShownCursor& operator=(const ShownCursor&) = delete;

 private:
  TextScreen& screen_;
  bool was_;
};

}  // namespace halverin
