#pragma once
// What every operation works on: the machine's seams and the run's state.
#include "core/program_state.h"
#include "platform/platform.h"

namespace halverin {

struct Program {
  Platform& io;
  ProgramState state;
};

}  // namespace halverin
