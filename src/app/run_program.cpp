// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_program.h"

#include <utility>

#include "app/start_up.h"
#include "core/continuations.h"
#include "logbook/append_to_logbook.h"
#include "platform/state_file.h"
#include "platform/termination_requested.h"

namespace halverin {

// Calls StartUp in a loop, with a new Program each time, and reads from the exception that ends it
// what comes next: another run, a normal end with its exit status, or a termination passed on to
// the caller.
RunEnd RunProgram(Platform& io, RigServer* server) {
  LogbookState kept;
  char port = 0;
  for (;;) {
    Program program{io, ProgramState{}, server, server};
    const RunFollowed followed(server, program);
    try {
      // Taking both values out empties them, so a later restart that keeps no contacts cannot
      // bring back those of an earlier run.
      StartUp(program, std::exchange(kept, LogbookState{}), std::exchange(port, 0));
    } catch (const RestartProgram& restart) {
      if (restart.keep_contacts) kept = program.state.logbook;
      port = restart.port;
      continue;
    } catch (const EndProgram& end) {
      if (!end.append_contacts) return {end.exit_status, {}};
      return {end.exit_status,
              AppendBeforeEnding(program.state.logbook, ".", UnsavedContactsPath())};
    } catch (TerminationRequested& request) {
      // A closed SSH session gives no chance to answer a question.
      request.unfinished = AppendBeforeEnding(program.state.logbook, ".", UnsavedContactsPath());
      throw;
    }
  }
}

}  // namespace halverin
