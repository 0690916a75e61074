// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/line_editor.h"

namespace halverin {
namespace {

// Turns single keys into edits of text_ and cursor_ and reports through Outcome whether to redraw,
// move the cursor or finish. Apply sorts keys by length: one byte goes to Character, a zero byte
// with a scan code to Extended. Insert, EraseAt and MoveTo check the bounds, so cursor_ stays
// between 0 and text_.size().
constexpr unsigned char kBackspace = '\b';
constexpr unsigned char kEnter = '\r';
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kDel = 0x7F;

}  // namespace

LineEditor::Outcome LineEditor::Apply(const Key& key) {
  if (key.size() == 1) return Character(static_cast<unsigned char>(key[0]));
  if (key.size() == 2 && key[0] == '\0') return Extended(ScanCodeOf(key));
  return Outcome::Ignored;
}

LineEditor::Outcome LineEditor::Character(unsigned char c) {
  switch (c) {
    case kEnter: return Outcome::Ended;
    case kBackspace: return cursor_ == 0 ? Outcome::Ignored : EraseAt(cursor_ - 1);
    case kEsc:
      if (text_.empty()) return Outcome::Ignored;
      text_.clear();
      cursor_ = 0;
      return Outcome::TextChanged;
    default: break;
  }
  // The unsigned type matters: codes from 0x80 up count as printable here, where a signed char
  // would be negative and refused.
  if (c < 0x20 || c == kDel) return Outcome::Ignored;
  return Insert(static_cast<char>(c));
}

LineEditor::Outcome LineEditor::Extended(int scan_code) {
  switch (scan_code) {
    case scan::Left: return cursor_ == 0 ? Outcome::Ignored : MoveTo(cursor_ - 1);
    // No check is needed here: with 3 characters and the cursor at 3, MoveTo refuses 4.
    case scan::Right: return MoveTo(cursor_ + 1);
    case scan::Home: return MoveTo(0);
    case scan::End: return MoveTo(text_.size());
    case scan::Del: return EraseAt(cursor_);
    default: return Outcome::Ignored;
  }
}

LineEditor::Outcome LineEditor::Insert(char c) {
  if (text_.size() >= kMostChars) return Outcome::Ignored;
  text_.insert(cursor_, 1, c);
  ++cursor_;
  return Outcome::TextChanged;
}

LineEditor::Outcome LineEditor::EraseAt(std::size_t at) {
  if (at >= text_.size()) return Outcome::Ignored;
  text_.erase(at, 1);
  // Right for both keys: in "ABC" with the cursor at 2, Backspace passes 1 and the cursor moves to
  // 1, while Del passes 2 and it stays.
  cursor_ = at;
  return Outcome::TextChanged;
}

LineEditor::Outcome LineEditor::MoveTo(std::size_t at) {
  if (at > text_.size() || at == cursor_) return Outcome::Ignored;
  cursor_ = at;
  return Outcome::CursorMoved;
}

}  // namespace halverin
