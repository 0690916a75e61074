// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bar read-outs of the main display: S-meter, selected meter, passband.
#include <chrono>

#include "core/program.h"

namespace halverin {

// The longest a fresh bar stays up before anything else may wipe it, when the
// rest of the poll's answers do not come sooner: long enough to be seen,
// short enough that the radio's next answers do not pile up.
inline constexpr std::chrono::milliseconds kSMeterPause{300};
inline constexpr std::chrono::milliseconds kMeterPause{400};

// The S-meter scale and the filter headings on every update; the bar only
// for an "SM" answer, then a hold until the poll's last answer is in.
void DrawSMeter(Program& p);
// The slope graphic around its centre mark, from the last "SH" and "SL".
void DrawPassband(TextScreen& s, const RadioState& r);
// Only for an "RM" answer: the bar of its meter, a hold as for the S-meter,
// then the wipe.
void DrawMeterReading(Program& p);

}  // namespace halverin
