// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/program.h"

namespace halverin {

// F4: one of LSB, USB, CW, FM, AM and FSK as "md1;" to "md6;".
std::string ModeDialog(Program& p);

}  // namespace halverin
