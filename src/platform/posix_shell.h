#pragma once
// The user's command interpreter ($SHELL, else /bin/sh), started with no
// command on the program's terminal; the presenter gives the terminal up for
// that time.
#include "platform/presenter.h"
#include "platform/shell.h"

namespace halverin {

class PosixShell : public Shell {
 public:
  explicit PosixShell(Presenter& presenter) : presenter_(presenter) {}
  // Throws Failure{Other, Program} when the interpreter cannot be started.
  void RunInteractive() override;

 private:
  Presenter& presenter_;
};

// $SHELL when it names something, else /bin/sh.
const char* ShellProgram();

}  // namespace halverin
