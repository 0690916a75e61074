// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/simulator_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace halverin {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartTimeout = std::chrono::seconds(5);
constexpr auto kStopGrace = std::chrono::seconds(1);

void WriteAll(int fd, const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Runs in the forked child: only async-signal-safe calls until exec. The
// simulator's stdout and stderr both go to the pipe, so a simulator that
// cannot start explains itself where its path would have been.
[[noreturn]] void ExecSimulator(int out_fd, pid_t parent, char* const argv[]) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);  // the parent died before prctl took hold
  const int null_fd = open("/dev/null", O_RDONLY);
  if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(out_fd, STDERR_FILENO);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);  // ignored by this program, not to be inherited
  execvp(argv[0], argv);
  WriteAll(STDOUT_FILENO, "cannot start ");
  WriteAll(STDOUT_FILENO, argv[0]);
  WriteAll(STDOUT_FILENO, ": ");
  WriteAll(STDOUT_FILENO, strerror(errno));
  WriteAll(STDOUT_FILENO, "\n");
  _exit(127);
}

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The first line the simulator prints, without its line end. Throws when
// none comes within the timeout or the simulator ends first.
std::string ReadFirstLine(int fd) {
  const Clock::time_point deadline = Clock::now() + kStartTimeout;
  std::string text;
  for (;;) {
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) return text.substr(0, end);
    pollfd readable{fd, POLLIN, 0};
    const int ready = poll(&readable, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) throw std::runtime_error("it printed no device path within 5 seconds");
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      throw std::runtime_error(text.empty() ? "it ended without printing a device path" : text);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Waits for the child to end, at most `grace`; true when it has been reaped.
bool ReapWithin(pid_t pid, std::chrono::milliseconds grace) {
  const Clock::time_point deadline = Clock::now() + grace;
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    const pid_t done = waitpid(pid, nullptr, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (Clock::now() >= deadline) {
      if (pidfd >= 0) close(pidfd);
      return false;
    }
    if (pidfd >= 0) {
      pollfd exited{pidfd, POLLIN, 0};
      poll(&exited, 1, RemainingMs(deadline));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));  // kernels before 5.3
    }
  }
  if (pidfd >= 0) close(pidfd);
  return true;
}

}  // namespace

SimulatorProcess::SimulatorProcess(const std::string& program,
                                   const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    throw std::runtime_error("radio simulator " + program + ": no pipe: " + std::strerror(errno));
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) ExecSimulator(out[1], parent, argv.data());
  const int fork_error = errno;
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    throw std::runtime_error("radio simulator " + program +
                             ": cannot fork: " + std::strerror(fork_error));
  }
  try {
    device_path_ = ReadFirstLine(out[0]);
    if (device_path_.empty() || device_path_[0] != '/') throw std::runtime_error(device_path_);
  } catch (const std::runtime_error& e) {
    close(out[0]);
    Stop();
    throw std::runtime_error("radio simulator " + program + ": " + e.what());
  }
  // The simulator writes nothing after its path; it ignores the broken pipe.
  close(out[0]);
}

SimulatorProcess::~SimulatorProcess() { Stop(); }

void SimulatorProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!ReapWithin(pid_, kStopGrace)) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

}  // namespace halverin
