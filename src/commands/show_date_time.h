// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Alt-T key: date and time over the panel legend for a moment.
#include <chrono>

#include "core/program.h"

namespace halverin {

// Long enough to read the date and time; answers are still shown meanwhile.
inline constexpr std::chrono::milliseconds kDateTimePause{2000};

void ShowDateTime(Program& p);

}  // namespace halverin
