// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/pause.h"

namespace halverin {

// Blocks the caller in a wait that is given only a timeout.
void Pause(Program& p, std::chrono::milliseconds length) {
  p.io.wait.Wait(WaitFor{.timeout = length});
}

}  // namespace halverin
