#include "input/prompt_row.h"

#include <string>

#include "input/key_wait.h"
#include "screens/screen_writes.h"

namespace halverin {

RowSnapshot PutQuestion(TextScreen& screen, int row, int col, std::string_view question) {
  WriteAt(screen, row, col, look::Prompt, question);
  RowSnapshot kept(screen, row);
  kept.Keep();
  return kept;
}

namespace {

Key WaitInRange(Program& p, const AfterAnswers& put_back, char first, char last,
                TypeAhead type_ahead) {
  const auto in_range = [&](const Key& key) {
    const auto c = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    return c >= static_cast<unsigned char>(first) && c <= static_cast<unsigned char>(last);
  };
  for (;;) {
    const Key key = type_ahead == TypeAhead::Discard ? DiscardAndWaitKey(p, put_back)
                                                     : WaitKey(p, put_back);
    if (put_back) put_back();
    if (in_range(key)) return key;
  }
}

}  // namespace

Key WaitKeyInRange(Program& p, RowSnapshot& row, char first, char last, TypeAhead type_ahead) {
  return WaitInRange(p, [&row] { row.Restore(); }, first, last, type_ahead);
}

Key WaitKeyInRange(Program& p, char first, char last, TypeAhead type_ahead) {
  return WaitInRange(p, {}, first, last, type_ahead);
}

}  // namespace halverin
