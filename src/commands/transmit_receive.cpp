#include "commands/transmit_receive.h"

namespace halverin {

void TransmitReceiveSwitch(Program& p) {
  const std::string& flag = p.state.radio.TxRxFlag;
  if (flag == "0") p.state.frame.PendingCommand = "tx;";
  if (flag == "1") p.state.frame.PendingCommand = "rx;";
}

}  // namespace halverin
