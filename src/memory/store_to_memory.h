// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// The C key: the memory writes that store the active VFO or a keyed frequency
// in the radio's current memory channel.
std::string StoreToMemory(Program& p);

}  // namespace halverin
