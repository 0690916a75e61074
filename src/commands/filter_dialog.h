// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// F: the filters of the 8.83 MHz and of the 455 kHz IF in one "FL" command,
// followed by "fl;" so the read-out follows.
std::string FilterDialog(Program& p);

}  // namespace halverin
