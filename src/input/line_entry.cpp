// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/line_entry.h"

#include <algorithm>
#include <optional>

#include "core/field_reader.h"
#include "input/key_wait.h"
#include "input/line_editor.h"
#include "screens/row_snapshot.h"
#include "screens/shown_cursor.h"

namespace halverin {
namespace {

constexpr int kLastCell = kScreenRows * kScreenCols - 1;

// Screen places as cells counted from the top left, so a line that runs past
// column 80 goes on at the start of the next row, as the screen's writes do.
int CursorCell(const TextScreen& screen) {
  return (screen.CursorRow() - 1) * kScreenCols + (screen.CursorCol() - 1);
}

void LocateCell(TextScreen& screen, int cell) {
  cell = std::min(cell, kLastCell);
  screen.Locate(cell / kScreenCols + 1, cell % kScreenCols + 1);
}

// The prompt and the typed line behind it, in the colours current when the
// prompt was written.
class LineEcho {
 public:
  LineEcho(TextScreen& screen, std::string_view prompt)
      : screen_(screen),
        prompt_cell_(CursorCell(screen)),
        line_cell_(prompt_cell_ + static_cast<int>(prompt.size())),
        fg_(screen.Fg()),
        bg_(screen.Bg()) {
    screen_.Print(prompt);
    LocateCell(screen_, line_cell_);
  }

  // Writes the line over the old one, blanking what it no longer covers. The
  // screen's last cell takes every write past it, so the blanks stop at the
  // screen's end: a line that reaches the last cell keeps its last character.
  void Show(const std::string& text, std::size_t cursor) {
    LocateCell(screen_, line_cell_);
    screen_.Color(fg_, bg_);
    screen_.Print(text);
    const int text_end = line_cell_ + static_cast<int>(text.size());
    const int old_end = std::min(line_cell_ + static_cast<int>(shown_), kLastCell + 1);
    if (old_end > text_end) screen_.Print(std::string(old_end - text_end, ' '));
    shown_ = text.size();
    PlaceCursor(cursor);
  }

  void PlaceCursor(std::size_t cursor) {
    LocateCell(screen_, line_cell_ + static_cast<int>(cursor));
  }

  // To the start of the row below the last one that the prompt or line used.
  void LeaveLine() {
    const int last = std::max(prompt_cell_, line_cell_ + static_cast<int>(shown_) - 1);
    screen_.Locate(std::min(last / kScreenCols + 2, kScreenRows), 1);
  }

 private:
  TextScreen& screen_;
  int prompt_cell_;
  int line_cell_;
  int fg_;
  int bg_;
  std::size_t shown_ = 0;
};

// Only the keyboard is watched, so no answer is parsed while the line is
// typed; keys typed ahead are taken first.
Key NextKey(Program& p) {
  for (;;) {
    if (std::optional<Key> key = NextTypedKey(p)) return *key;
    p.io.wait.Wait(WaitFor{.keyboard = true, .serial = false, .timeout = std::nullopt});
  }
}

std::string TypedLine(Program& p, std::string_view prompt) {
  const ShownCursor cursor(p.io.screen);
  LineEcho echo(p.io.screen, prompt);
  LineEditor editor;
  for (;;) {
    switch (editor.Apply(NextKey(p))) {
      case LineEditor::Outcome::Ended: echo.LeaveLine(); return editor.Text();
      case LineEditor::Outcome::TextChanged: echo.Show(editor.Text(), editor.Cursor()); break;
      case LineEditor::Outcome::CursorMoved: echo.PlaceCursor(editor.Cursor()); break;
      case LineEditor::Outcome::Ignored: break;
    }
  }
}

}  // namespace

// The screen never scrolls, so a "Redo from start" on the last row would be
// overwritten at once by the prompt. Once the refusals have reached the last
// row the terminal shows (a prompt below it would be asked out of sight), the
// rows below the first question are put back as they stood before it and the
// asking starts again right below it.
std::string LineEntryQuestion(Program& p, std::string_view prompt) {
  TextScreen& s = p.io.screen;
  const std::string question = std::string(prompt) + "? ";
  const int first_row = s.CursorRow();
  const int last_row = s.ShownRows();
  const bool room_below = first_row + 2 <= last_row;
  RowSnapshot below(s, room_below ? first_row + 1 : kScreenRows, kScreenRows);
  below.Keep();
  for (;;) {
    const TypedField field = ReadTypedField(TypedLine(p, question));
    if (!field.more_follows) return field.text;
    if (room_below && s.CursorRow() >= last_row) {
      below.RestoreCells();
      s.Locate(first_row + 1, 1);
    }
    s.Print("Redo from start");
    s.NewLine();
  }
}

std::string LineEntryLine(Program& p, std::string_view prompt) { return TypedLine(p, prompt); }

}  // namespace halverin
