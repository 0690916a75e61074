#pragma once
// SIGINT, SIGTERM, SIGHUP and SIGWINCH as bytes on a pipe, so the one poll()
// of the event wait sees them. Installed before the terminal is set up, so
// curses leaves these signals to us.
#include <csignal>
#include <vector>

namespace halverin {

class SignalPipe {
 public:
  SignalPipe();   // creates the pipe and installs the handlers
  ~SignalPipe();  // puts the previous handlers back
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  int ReadFd() const { return read_fd_; }

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};
  int read_fd_ = -1;
  int write_fd_ = -1;
  struct sigaction previous_[4] = {};
};

// The signal numbers waiting on the pipe's read end (which is non-blocking).
std::vector<int> DrainSignals(int read_fd);

}  // namespace halverin
