#include "app/run_program.h"

#include "app/start_up.h"
#include "core/continuations.h"
#include "logbook/append_to_logbook.h"
#include "platform/termination_requested.h"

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
    } catch (TerminationRequested& request) {
      // A closed SSH session gives no chance to answer a question.
      request.unfinished = AppendBeforeEnding(program.state.logbook);
      throw;
    }
  }
}

}  // namespace halverin
