// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// F3: recalls the memory channel whose two digits the operator types; every
// number from 00 to 99 is taken.
std::string MemoryChannelDialog(Program& p);

}  // namespace halverin
