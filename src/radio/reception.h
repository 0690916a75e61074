// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the radio sends comes in here: characters are gathered into
// answers, and every completed answer redraws the live fields.
#include <cstddef>

#include "core/program.h"

namespace halverin {

// An answer longer than this is noise (the longest one read has 37
// characters); it is skipped up to its ";" so endless data cannot grow memory.
constexpr std::size_t kAnswerBufferLimit = 128;

void ArmReception(Program& p);

// While it lives, what the radio sends is dropped unread: the memory-file
// utilities send to the radio without listening. At its end reception goes on
// as if the answer it cut off had never begun.
class ReceptionSuspended {
 public:
  explicit ReceptionSuspended(RadioState& radio);
  ~ReceptionSuspended();
  ReceptionSuspended(const ReceptionSuspended&) = delete;
  ReceptionSuspended& operator=(const ReceptionSuspended&) = delete;

 private:
  RadioState& radio_;
};
// Reads what waits on the port and parses it. Does nothing until armed.
// True when characters were parsed, so the screen may have changed.
bool ReceptionCheck(Program& p);
void ParseCharacter(Program& p, char c);
void ProcessAnswer(Program& p);

}  // namespace halverin
