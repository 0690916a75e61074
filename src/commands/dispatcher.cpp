#include "commands/dispatcher.h"

#include "frame/continuations.h"
#include "frame/key_wait.h"
#include "radio/command_link.h"

namespace halverin {

void DispatchKey(Program& p) {
  std::string& pending = p.state.frame.PendingCommand;
  DiscardTypeAhead(p);
  pending.clear();
  pending = WaitKey(p);
  if (pending == "Q" || pending == "q") {
    CloseRadioPort(p);
    p.io.screen.Locate(1, 1);
    p.io.screen.Color(7, 0);
    p.io.screen.Cls();
    throw EndProgram{};
  }
  pending += "IF;";
}

}  // namespace halverin
