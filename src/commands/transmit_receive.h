#pragma once
#include "core/program.h"

namespace halverin {

// F10: "tx;" while the radio reports receiving, "rx;" while transmitting;
// before any report `PendingCommand` keeps the key itself.
void TransmitReceiveSwitch(Program& p);

}  // namespace halverin
