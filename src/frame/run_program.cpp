/*
 * Runs the program again and again, each time with a fresh ProgramState, until EndProgram makes it
 * return 0.
 */
#include "frame/run_program.h"

#include "frame/continuations.h"
#include "frame/start_up.h"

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
