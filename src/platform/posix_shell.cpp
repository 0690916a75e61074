#include "platform/posix_shell.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/failure.h"

namespace halverin {
namespace {

Failure CannotStart(const char* program, int error) {
  return Failure(FailureKind::Other, FailureSource::Program,
                 std::string("cannot start ") + program + ": " + std::strerror(error));
}

// Like system(): the operator's Ctrl-C and Ctrl-\ are for the shell, not us.
class ParentIgnoresInterrupts {
 public:
  ParentIgnoresInterrupts() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_int_);
    sigaction(SIGQUIT, &ignore, &saved_quit_);
  }
  ~ParentIgnoresInterrupts() {
    sigaction(SIGINT, &saved_int_, nullptr);
    sigaction(SIGQUIT, &saved_quit_, nullptr);
  }
  ParentIgnoresInterrupts(const ParentIgnoresInterrupts&) = delete;
  ParentIgnoresInterrupts& operator=(const ParentIgnoresInterrupts&) = delete;

 private:
  struct sigaction saved_int_ = {};
  struct sigaction saved_quit_ = {};
};

[[noreturn]] void ExecShell(const char* program, int report_fd) {
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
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

void AwaitChild(pid_t child, const PosixShell::AwaitReadable& await_readable) {
  if (await_readable) {
    const int exit_fd = ChildExitDescriptor(child);
    if (exit_fd >= 0) {
      await_readable(exit_fd);
      close(exit_fd);
    }
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Runs the program to its end; the exec error, or 0.
int RunToEnd(const char* program, const PosixShell::AwaitReadable& await_readable) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return error;
  }
  if (child == 0) ExecShell(program, report[1]);
  close(report[1]);
  const int error = ExecResult(report[0]);
  close(report[0]);
  AwaitChild(child, await_readable);
  return error;
}

}  // namespace

const char* ShellProgram() {
  const char* shell = std::getenv("SHELL");
  return (shell != nullptr && *shell != '\0') ? shell : "/bin/sh";
}

void PosixShell::RunInteractive() {
  const char* program = ShellProgram();
  presenter_.Suspend();
  int error = 0;
  {
    ParentIgnoresInterrupts ignore;
    error = RunToEnd(program, await_readable_);
  }
  presenter_.Resume();
  if (error != 0) throw CannotStart(program, error);
}

}  // namespace halverin
