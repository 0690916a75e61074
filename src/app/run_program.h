// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "net/rig_server.h"
#include "platform/platform.h"

namespace halverin {

// Runs the program from its introduction screen until the operator quits;
// a reset or the continue choice of the port dialog starts it again inside.
struct RunEnd {
  int status = 0;
  // What could not be finished on the way out, for standard error once the
  // terminal is restored.
  std::string unfinished;
};

// With a server, its clients share the radio through every run.
RunEnd RunProgram(Platform& io, RigServer* server = nullptr);

}  // namespace halverin
