// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// P: a CW pitch of 500, 600, 700, 800 or 1000 Hz, followed by "pt;" so the
// read-out follows.
std::string PitchDialog(Program& p);

}  // namespace halverin
