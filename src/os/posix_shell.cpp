// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/posix_shell.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/failure.h"

namespace halverin {
namespace {

Failure CannotStart(const char* program, int error) {
  return Failure(FailureKind::Other, FailureSource::Program,
                 std::string("cannot start ") + program + ": " + std::strerror(error));
}

// The program's terminal, when it has one and holds its foreground.
int ForegroundTerminal() {
  if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) != getpgrp()) return -1;
  return STDIN_FILENO;
}

// Hands the terminal's foreground to a process group. The caller may be in
// the background by then, where SIGTTOU would stop it.
void GiveForeground(int tty, pid_t group) {
  if (tty < 0) return;
  sigset_t ttou, saved;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &saved);
  tcsetpgrp(tty, group);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// The shell gets a process group of its own in the terminal's foreground, as
// a job-control shell gives each job: the keys that send signals (Ctrl-C,
// Ctrl-\) reach it and what it runs, not the program, while a signal sent
// to the program still ends the program at once.
[[noreturn]] void ExecShell(const char* program, int report_fd, int tty) {
  setpgid(0, 0);
  GiveForeground(tty, getpid());
  signal(SIGPIPE, SIG_DFL);  // the program ignores it; the operator's pipelines need it
  char* const argv[] = {const_cast<char*>(program), nullptr};
  execvp(program, argv);
  const int error = errno;
  (void)!write(report_fd, &error, sizeof error);
  _exit(127);
}

// The exec error the child reported, 0 when the exec went through (the
// close-on-exec pipe then reads as end of file).
int ExecResult(int report_fd) {
  int error = 0;
  ssize_t n;
  do {
    n = read(report_fd, &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// A descriptor that becomes readable when the child ends, so the wait for it
// can join a poll(); -1 where the kernel has none.
int ChildExitDescriptor(pid_t child) { return static_cast<int>(syscall(SYS_pidfd_open, child, 0)); }

void Reap(pid_t child) {
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The terminal back to the program, with the line modes it had before the
// shell.
void TakeBackTerminal(const ShellProcess& shell) {
  GiveForeground(shell.tty, getpgrp());
  if (shell.modes) tcsetattr(shell.tty, TCSADRAIN, &*shell.modes);
}

void AwaitEnd(pid_t child, const PosixShell::AwaitReadable& await_readable) {
  if (await_readable) {
    const int exit_fd = ChildExitDescriptor(child);
    if (exit_fd >= 0) {
      try {
        await_readable(exit_fd);
      } catch (...) {
        close(exit_fd);
        throw;
      }
      close(exit_fd);
    }
  }
  Reap(child);
}

// Waits up to the time for the child to end, leaving it unreaped: its
// process group's number stays its own until then.
void AwaitExitWithin(pid_t child, int milliseconds) {
  for (int waited = 0;; waited += 10) {
    siginfo_t info{};
    const int result = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
    if ((result == 0 && info.si_pid == child) || (result < 0 && errno == ECHILD)) return;
    if (waited >= milliseconds) return;
    usleep(10000);
  }
}

std::optional<termios> ModesOf(int tty) {
  termios modes{};
  if (tty < 0 || tcgetattr(tty, &modes) != 0) return std::nullopt;
  return modes;
}

// Runs the program to its end; the exec error, or 0. When the wait for its
// end throws, the shell is left running in `left`.
int RunToEnd(const char* program, const PosixShell::AwaitReadable& await_readable,
             std::optional<ShellProcess>& left) {
  const int tty = ForegroundTerminal();
  const ShellProcess shell{-1, tty, ModesOf(tty)};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return error;
  }
  if (child == 0) ExecShell(program, report[1], tty);
  setpgid(child, child);  // whichever of the two comes first
  close(report[1]);
  const int error = ExecResult(report[0]);
  close(report[0]);
  try {
    AwaitEnd(child, error == 0 ? await_readable : PosixShell::AwaitReadable{});
  } catch (...) {
    left = ShellProcess{child, tty, shell.modes};
    throw;
  }
  TakeBackTerminal(shell);
  return error;
}

}  // namespace

const char* ShellProgram() {
  const char* shell = std::getenv("SHELL");
  return (shell != nullptr && *shell != '\0') ? shell : "/bin/sh";
}

// A shell left running by a termination request is hung up (an interactive
// shell ignores SIGTERM, not SIGHUP) and given a moment to end while it
// still holds the terminal, where it puts its line modes back. One that
// ignores the hangup too, and whatever is left in its process group, is
// killed, so nothing the program started outlives it; then the terminal is
// the program's again.
PosixShell::~PosixShell() {
  if (!left_) return;
  kill(-left_->child, SIGHUP);
  kill(-left_->child, SIGCONT);
  AwaitExitWithin(left_->child, kHangUpMilliseconds);
  kill(-left_->child, SIGKILL);
  Reap(left_->child);
  TakeBackTerminal(*left_);
}

void PosixShell::RunInteractive() {
  const char* program = ShellProgram();
  presenter_.Suspend();
  const int error = RunToEnd(program, await_readable_, left_);
  presenter_.Resume();
  if (error != 0) throw CannotStart(program, error);
}

}  // namespace halverin
