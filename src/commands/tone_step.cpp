// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/tone_step.h"

#include <string>

#include "core/answer_fields.h"
#include "radio/commands.h"

namespace halverin {

std::string ToneStep(const std::string& tone_number_text, char direction) {
  long n = NumberOf(tone_number_text);
  // The wrap sets the number one short of its goal and the step below completes it: 38 up goes to
  // 0, then 1; 1 down goes to 39, then 38.
  if (direction == 'T' && n > 37) n = 0;
  if (direction == 't' && n < 2) n = 39;
  if (direction == 'T') ++n;
  if (direction == 't') --n;
  // Always two digits: 7 gives "07", and 38 gives 138 less its first digit.
  const std::string digits =
      n < 10 ? "0" + std::to_string(n) : std::to_string(n % 100 + 100).substr(1);
  return cmd::ToneNumber(digits) + std::string(cmd::kInformationReadAlone);
}

}  // namespace halverin
