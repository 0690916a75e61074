#include "tuning/copy_vfo.h"

#include <string>

#include "core/frequency_forms.h"
#include "tuning/tuning_steps.h"

namespace halverin {

std::optional<std::string> CopyVfo(Program& p) {
  const RadioState& radio = p.state.radio;
  const long v = VfoCountWithoutRit(radio);
  if (radio.FunctionCode != "0" && radio.FunctionCode != "1") {
    Beeps(p.io.beeper, 3);
    return std::nullopt;
  }
  const auto field = FrequencyField(v);
  if (!field) return std::nullopt;
  const bool from_a = radio.FunctionCode == "0";
  const std::string mode = "md" + radio.ModeCode + ";";
  return from_a ? "FB" + *field + ";fr1;" + mode + "fr0;"
                : "FA" + *field + ";fr0;" + mode + "fr1;";
}

}  // namespace halverin
