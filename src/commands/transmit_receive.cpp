#include "commands/transmit_receive.h"

#include "core/answer_fields.h"

namespace halverin {

// Read from the start of the answer: the display's copy counts from its end.
std::optional<std::string> TransmitReceiveSwitch(const RadioState& radio) {
  const std::string flag = Mid(radio.IfAnswer, 29, 1);
  if (flag == "0") return "tx;";
  if (flag == "1") return "rx;";
  return std::nullopt;
}

}  // namespace halverin
