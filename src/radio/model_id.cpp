// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/model_id.h"

#include <string_view>

#include "core/answer_fields.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

struct Model {
  std::string_view code, name;
};

// Written exactly so, trailing blanks included.
constexpr Model kModels[] = {
    {"001", "TS-940S "}, {"002", "TS-811S"},  {"003", "TS-711S"},
    {"004", "TS-440S"},  {"009", "TS-850S "},
};

}  // namespace

void ShowModel(Program& p) {
  const std::string& answer = p.state.radio.AnswerBuffer;
  if (!answer.starts_with("ID")) return;
  ReadoutState& readouts = p.state.readouts;
  readouts.IdCode = Mid(answer, 3, 3);
  for (const Model& m : kModels)
    if (readouts.IdCode == m.code) readouts.ModelName = m.name;
  // A code outside the table shows the last name found, if it begins with "0".
  if (readouts.IdCode.starts_with('0'))
    WriteAt(p.io.screen, 10, 49, color::Black, color::Grey, readouts.ModelName);
}

}  // namespace halverin
