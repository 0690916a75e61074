// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A moment in which the screen is shown and nothing else happens.
#include <chrono>

#include "core/program.h"

namespace halverin {

// No key is read and no answer handled meanwhile.
void Pause(Program& p, std::chrono::milliseconds length);

}  // namespace halverin
