// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "platform/text_screen.h"

namespace halverin {

// S: the next meter function of the cycle none, SWR, COMP, ALC after
// `selection` (the last one sent, `MeterSelection`), which it becomes, with
// its label and scale beside the meter bar.
std::string MeterSelect(TextScreen& screen, std::string& selection);
// R: asks the radio for the reading of the selected meter.
std::string MeterReadRequest();

}  // namespace halverin
