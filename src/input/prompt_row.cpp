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

Key WaitKeyInRange(Program& p, RowSnapshot& row, char first, char last, TypeAhead type_ahead) {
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
