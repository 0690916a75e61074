// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/prompt_row.h"

#include <functional>
#include <string>

#include "input/key_wait.h"
#include "screens/screen_writes.h"

namespace halverin {

// Shows a question and waits for an acceptable key, putting the question's row back when it may
// have been overwritten. The public waits all end in WaitKeyThat, which loops until its predicate
// accepts a key. The snapshot is taken after the write, so restoring it brings the question back;
// the caller must keep it alive during the wait, because the callbacks refer to it.
RowSnapshot PutQuestion(TextScreen& screen, int row, int col, std::string_view question) {
  WriteAt(screen, row, col, look::Prompt, question);
  RowSnapshot kept(screen, row);
  kept.Keep();
  return kept;
}

namespace {

Key WaitKeyThat(Program& p, const AfterAnswers& put_back, TypeAhead type_ahead,
                const std::function<bool(const Key&)>& wanted) {
  for (;;) {
    const Key key =
        type_ahead == TypeAhead::Discard ? DiscardAndWaitKey(p, put_back) : WaitKey(p, put_back);
    // Runs before the test, so the row is back for refused keys too; the overload without a row
    // passes an empty function, which must not be called.
    if (put_back) put_back();
    if (wanted(key)) return key;
  }
}

Key WaitInRange(Program& p, const AfterAnswers& put_back, char first, char last,
                TypeAhead type_ahead) {
  return WaitKeyThat(p, put_back, type_ahead, [first, last](const Key& key) {
    // An empty key counts as code 0, so a range that begins above 0 refuses it.
    const auto c = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    return c >= static_cast<unsigned char>(first) && c <= static_cast<unsigned char>(last);
  });
}

}  // namespace

Key WaitKeyInRange(Program& p, RowSnapshot& row, char first, char last, TypeAhead type_ahead) {
  return WaitInRange(
      p, [&row] { row.Restore(); }, first, last, type_ahead);
}

Key WaitKeyInRange(Program& p, char first, char last, TypeAhead type_ahead) {
  return WaitInRange(p, {}, first, last, type_ahead);
}

Key WaitKeyAmong(Program& p, RowSnapshot& row, std::string_view keys, TypeAhead type_ahead) {
  return WaitKeyThat(
      p, [&row] { row.Restore(); }, type_ahead,
      [keys](const Key& key) {
        return key.size() == 1 && keys.find(key[0]) != std::string_view::npos;
      });
}

}  // namespace halverin
