// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/transmit_receive.h"

#include "radio/commands.h"
#include "radio/if_fields.h"

namespace halverin {

// Reads the flag from the last stored IF answer and picks the opposite state's command; any flag
// but "0" or "1" gives no command.
std::optional<std::string> TransmitReceiveSwitch(const RadioState& radio) {
  const std::string flag = ReadIf(radio.IfAnswer).switch_txrx;
  if (flag == "0") return std::string(cmd::kTransmit);
  if (flag == "1") return std::string(cmd::kReceive);
  return std::nullopt;
}

}  // namespace halverin
