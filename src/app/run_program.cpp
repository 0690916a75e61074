#include "app/run_program.h"

#include "core/continuations.h"
#include "app/start_up.h"

namespace halverin {

int RunProgram(Platform& io) {
  for (;;) {
    Program program{io, ProgramState{}};
    try {
      StartUp(program);
    } catch (const RestartProgram&) {
      continue;
    } catch (const EndProgram&) {
      return 0;
    }
  }
}

}  // namespace halverin
