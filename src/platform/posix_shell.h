#pragma once
// The user's command interpreter ($SHELL, else /bin/sh), started with no
// command on the program's terminal; the presenter gives the terminal up for
// that time.
#include <functional>
#include <utility>

#include "platform/presenter.h"
#include "platform/shell.h"

namespace halverin {

class PosixShell : public Shell {
 public:
  // Sleeps until a descriptor is readable; the program's wait serves its
  // other sources (the network clients) meanwhile.
  using AwaitReadable = std::function<void(int fd)>;

  explicit PosixShell(Presenter& presenter, AwaitReadable await_readable = {})
      : presenter_(presenter), await_readable_(std::move(await_readable)) {}
  // Throws Failure{Other, Program} when the interpreter cannot be started.
  void RunInteractive() override;

 private:
  Presenter& presenter_;
  AwaitReadable await_readable_;
};

// $SHELL when it names something, else /bin/sh.
const char* ShellProgram();

}  // namespace halverin
