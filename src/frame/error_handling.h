#pragma once
// The two handlings every failure goes to: the COM-port error dialog while
// the program starts, the general handler once the radio has answered.
#include "frame/program.h"
#include "platform/failure.h"

namespace halverin {

// Acts by the handling in force. Returns only when the failed operation is
// simply skipped; otherwise throws the continuation it leads to.
void HandleFailure(Program& p, const Failure& failure);

// Closes the port and asks: C starts again from the port question, Q quits.
[[noreturn]] void PortErrorDialog(Program& p);

}  // namespace halverin
