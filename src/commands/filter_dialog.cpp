// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/filter_dialog.h"

#include <array>
#include <string>
#include <string_view>

#include "input/prompt_row.h"
#include "radio/commands.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// Asks two questions in turn on the prompt row, one for each IF, and joins the two answers into
// one command with the read request behind it. Each question carries its own codes, so one asking
// routine serves both.
struct FilterQuestion {
  std::string_view text;
  std::array<std::string_view, 4> codes;  // for the answers "1" to "4"
};

// The same code names different filters in the two IFs.
constexpr FilterQuestion kFirstIf{"8.83 I.F. : (1) NONE   (2) 2.7K   (3) 500 HZ   (4) 270 HZ  ?",
                                  {"002", "007", "009", "010"}};
constexpr FilterQuestion kSecondIf{"455 I.F. : (1) 12K   (2) 6K   (3) 2.7K   (4) 500 HZ  ?",
                                   {"002", "005", "007", "009"}};

std::string_view AskFilter(Program& p, const FilterQuestion& q) {
  WriteAt(p.io.screen, kPromptRow, 2, look::Prompt, q.text);
  const char answer = WaitKeyInRange(p, '1', '4', TypeAhead::Keep)[0];
  // The key range given above keeps the index within the four codes: answer "3" is index 2, which
  // gives "009" for the first IF but "007" for the second.
  return q.codes[answer - '1'];
}

}  // namespace

std::string FilterDialog(Program& p) {
  const std::string_view first = AskFilter(p, kFirstIf);
  ClearPromptLine(p.io.screen);
  const std::string_view second = AskFilter(p, kSecondIf);
  ClearPromptLine(p.io.screen);
  return cmd::Filters(first, second) + std::string(cmd::kFiltersRead);
}

}  // namespace halverin
