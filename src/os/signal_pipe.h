// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals that end the program by default (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGUSR2), SIGWINCH and SIGTSTP as bytes on a pipe, so the
// one poll() of the event wait sees them and the program ends, or stops, its
// own way.
// Installed before the terminal is set up, so curses leaves these signals
// to us.
#include <csignal>
#include <vector>

namespace halverin {

class SignalPipe final {
 public:
  SignalPipe();   // creates the pipe and installs the handlers
  ~SignalPipe();  // puts the previous handlers back
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  int ReadFd() const { return read_fd_; }

 private:
  static constexpr int kSignals[] = {SIGINT,  SIGTERM, SIGHUP,   SIGQUIT,
                                     SIGUSR1, SIGUSR2, SIGWINCH, SIGTSTP};
  static constexpr int kCount = sizeof kSignals / sizeof kSignals[0];
  int read_fd_ = -1;
  int write_fd_ = -1;
  struct sigaction previous_[kCount] = {};
};

// The signal numbers waiting on the pipe's read end (which is non-blocking).
std::vector<int> DrainSignals(int read_fd);

}  // namespace halverin
