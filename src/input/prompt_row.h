#pragma once
// A dialog's question, kept in sight. Between dialogs the status display
// owns the prompt row and rewrites it after every answer from the radio, so
// an answer that arrives while the operator thinks wipes the question; the
// dialog puts it back, with what was echoed so far, before it takes the key.
#include <array>

#include "core/program.h"

namespace halverin {

class PromptRow {
 public:
  PromptRow(TextScreen& screen, int row) : screen_(screen), row_(row) {}
  // Remembers the row as it stands now, with the cursor and the colours.
  void Keep();
  // Writes the kept row again if anything changed it, and puts the cursor and
  // the colours back where they were kept.
  void Restore();

 private:
  TextScreen& screen_;
  int row_;
  std::array<Cell, kScreenCols> cells_{};
  int cursor_row_ = 1, cursor_col_ = 1, fg_ = 7, bg_ = 0;
};

enum class TypeAhead { Keep, Discard };

// Waits for a key whose first character lies in first..last; every other key,
// extended keys included (their first character is code 0), is ignored. With
// TypeAhead::Discard the keys typed ahead are thrown away before every wait.
Key WaitKeyInRange(Program& p, PromptRow& row, char first, char last, TypeAhead type_ahead);

}  // namespace halverin
