// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which answer has just completed: while its ";" is handled the buffer still
// holds it, and so does its slot.
#include <string>

#include "core/radio_state.h"

namespace halverin {

// An empty buffer (a lone ";") matches no slot, not even an empty one.
inline bool JustCompleted(const RadioState& r, const std::string& slot) {
  return !r.AnswerBuffer.empty() && r.AnswerBuffer == slot;
}

}  // namespace halverin
