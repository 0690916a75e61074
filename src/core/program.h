// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every operation works on: the machine's seams and the run's state.
#include "core/answer_hook.h"
#include "core/program_state.h"
#include "core/shared_radio.h"
#include "platform/platform.h"

namespace halverin {

struct Program {
  Platform& io;
  ProgramState state;
  // Nothing when the program runs without its network server; the run's
  // set-up hands both in.
  SharedRadio* shared = nullptr;
  AnswerHook* answer_hook = nullptr;
};

}  // namespace halverin
