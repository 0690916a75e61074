// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// S: the next meter function of the cycle none, SWR, COMP, ALC, with its
// label and scale beside the meter bar.
std::string MeterSelect(Program& p);
// R: asks the radio for the reading of the selected meter.
std::string MeterReadRequest();

}  // namespace halverin
