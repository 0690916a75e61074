// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

enum class Source { Receive, Transmit };

// F1 and F2: which of VFO A, VFO B or the memory the radio receives or
// transmits on. Gives the command.
std::string SourceDialog(Program& p, Source source);

}  // namespace halverin
