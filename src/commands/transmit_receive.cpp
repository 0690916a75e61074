// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/transmit_receive.h"

#include "core/answer_fields.h"
#include "radio/commands.h"

namespace halverin {

// Read from the start of the answer: the display's copy counts from its end.
std::optional<std::string> TransmitReceiveSwitch(const RadioState& radio) {
  const std::string flag = Mid(radio.IfAnswer, 29, 1);
  if (flag == "0") return std::string(cmd::kTransmit);
  if (flag == "1") return std::string(cmd::kReceive);
  return std::nullopt;
}

}  // namespace halverin
