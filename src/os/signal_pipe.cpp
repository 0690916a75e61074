// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace halverin {
namespace {

// The one global of the program: a signal handler can reach nothing else.
volatile sig_atomic_t g_signal_write_fd = -1;

void OnSignal(int signo) {
  // The handler can run between a failed call and that code's look at errno, so write() must not
  // leave its own error there.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signo);
  (void)!write(g_signal_write_fd, &byte, 1);  // a full pipe already holds a wake-up
  errno = saved;
}

}  // namespace

SignalPipe::SignalPipe() {
  int fds[2];
  // Non-blocking at both ends: the handler cannot hang on a full pipe, and DrainSignals() stops
  // once the pipe is empty.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot create the signal pipe");
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  // Set before the first handler is installed, so no signal finds it still at -1.
  g_signal_write_fd = write_fd_;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

SignalPipe::~SignalPipe() {
  // The handlers go first, so none can write to a descriptor that is already closed.
  for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  g_signal_write_fd = -1;
  close(read_fd_);
  close(write_fd_);
}

std::vector<int> DrainSignals(int read_fd) {
  std::vector<int> signals;
  unsigned char buf[64];
  for (;;) {
    const ssize_t n = read(read_fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Arrival order and repeats are kept.
    signals.insert(signals.end(), buf, buf + n);
  }
  return signals;
}

}  // namespace halverin
