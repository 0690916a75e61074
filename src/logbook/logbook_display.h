// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/program.h"

namespace halverin {

// Alt-D: the logbook file on a full screen.
void ShowLogbook(Program& p);

}  // namespace halverin
