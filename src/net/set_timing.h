// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a client's set may take.
#include <chrono>

#include "core/line_ledger.h"

namespace halverin {

// kSetReplyBound (core/line_ledger.h): the longest a set waits for its reply.
// The longest a set waits for the program to take it while the main display
// waits for keys: a set goes before the next key, so this is only reached
// when the radio holds the program up.
inline constexpr std::chrono::milliseconds kSetTakeBound{400};
// While a dialog or a view keeps the program from taking sets, one waiting
// is refused after this.
inline constexpr std::chrono::milliseconds kSetRefuseBound{100};
// A meter's reading older than this is read anew for a client's get, at most
// so many readings a second in all.
inline constexpr std::chrono::milliseconds kReadingAge{500};
inline constexpr int kReadingsPerSecond = 4;

}  // namespace halverin
