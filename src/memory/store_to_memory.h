#pragma once
#include "core/program.h"

namespace halverin {

// The C key: writes the active VFO or a keyed frequency into the radio's current memory channel.
void StoreToMemory(Program& p);

}  // namespace halverin
