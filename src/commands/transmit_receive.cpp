#include "commands/transmit_receive.h"

#include "core/answer_fields.h"

namespace halverin {

// Read from the start of the answer: the display's copy counts from its end.
void TransmitReceiveSwitch(Program& p) {
  const std::string flag = Mid(p.state.radio.IfAnswer, 29, 1);
  if (flag == "0") p.state.frame.PendingCommand = "tx;";
  if (flag == "1") p.state.frame.PendingCommand = "rx;";
}

}  // namespace halverin
