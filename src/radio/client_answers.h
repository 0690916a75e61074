// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the reply parser keeps for the network clients besides the display's
// fields: only completed answers, so a client never reads one half-received.
#include <string>

#include "core/radio_state.h"

namespace halverin {

// The answer in AnswerBuffer has just completed.
void NoteForClients(RadioState& radio);

}  // namespace halverin
