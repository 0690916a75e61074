#include "commands/tone_step.h"

#include <string>

#include "core/answer_fields.h"

namespace halverin {

void ToneStep(Program& p) {
  const char direction = p.state.commands.ToneDirection;
  long n = NumberOf(p.state.radio.ToneNumberText);
  if (direction == 'T' && n > 37) n = 0;
  if (direction == 't' && n < 2) n = 39;
  if (direction == 'T') ++n;
  if (direction == 't') --n;
  const std::string digits = n < 10 ? "0" + std::to_string(n) : std::to_string(n % 100 + 100).substr(1);
  p.state.frame.PendingCommand = "tn" + digits + ";" + "if;";
}

}  // namespace halverin
