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

void ShowModel(TextScreen& s, const std::string& answer, ReadoutState& readouts) {
  if (!answer.starts_with("ID")) return;
  readouts.IdCode = Mid(answer, 3, 3);
  for (const Model& m : kModels)
    if (readouts.IdCode == m.code) readouts.ModelName = m.name;
  // A code outside the table shows the last name found, if it begins with "0".
  if (readouts.IdCode.starts_with('0'))
    WriteAt(s, 10, 49, color::Black, color::Grey, readouts.ModelName);
}

}  // namespace halverin
