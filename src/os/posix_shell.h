// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's command interpreter ($SHELL, else /bin/sh), started with no
// command on the program's terminal; the presenter gives the terminal up for
// that time.
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/presenter.h"
#include "platform/shell.h"

namespace halverin {

// A shell started on the program's terminal: its process (the leader of its
// own process group), the terminal (-1 when the program has none in its
// foreground) and the terminal's line modes before it.
struct ShellProcess {
  pid_t child = -1;
  int tty = -1;
  std::optional<termios> modes;
};

// How long a shell that is hung up gets to end before it and its process
// group are killed and the program takes its terminal back.
constexpr int kHangUpMilliseconds = 1000;

class PosixShell final : public Shell {
 public:
  // Sleeps until a descriptor is readable; the program's wait serves its
  // other sources (the network clients) meanwhile. What it throws (a
  // termination request) passes on at once, the shell still running, so the
  // program can save what it holds first; the shell is ended when this
  // object goes.
  using AwaitReadable = std::function<void(int fd)>;

  explicit PosixShell(Presenter& presenter, AwaitReadable await_readable = {})
      : presenter_(presenter), await_readable_(std::move(await_readable)) {}
  ~PosixShell() override;
  PosixShell(const PosixShell&) = delete;
  PosixShell& operator=(const PosixShell&) = delete;
  // Throws Failure{Other, Program} when the interpreter cannot be started.
  void RunInteractive() override;

 private:
  Presenter& presenter_;
  AwaitReadable await_readable_;
  std::optional<ShellProcess> left_;
};

// $SHELL when it names something, else /bin/sh.
const char* ShellProgram();

}  // namespace halverin
