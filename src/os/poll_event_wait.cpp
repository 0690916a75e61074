// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/poll_event_wait.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <stdexcept>

#include "os/signal_pipe.h"
#include "platform/termination_requested.h"

namespace halverin {
namespace {

// The monotonic clock itself, not the program's Clock seam: poll() sleeps in
// real time.
using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;

std::optional<TimePoint> Earliest(std::optional<TimePoint> a, std::optional<TimePoint> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// Rounded up: a sleep that ends just short of the deadline would only cause
// another wake-up with nothing to do.
int PollTimeout(std::optional<TimePoint> until) {
  if (!until) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*until - SteadyClock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, 1'000'000));
}

bool Reached(std::optional<TimePoint> deadline) {
  return deadline && SteadyClock::now() >= *deadline;
}

// Closes the source's door to requests again however the wait ends.
class RequestsOpen {
 public:
  RequestsOpen(WaitSource* source, bool open) : source_(open ? source : nullptr) {
    if (source_) source_->TakeRequests(true);
  }
  ~RequestsOpen() {
    if (source_) source_->TakeRequests(false);
  }
  RequestsOpen(const RequestsOpen&) = delete;
  RequestsOpen& operator=(const RequestsOpen&) = delete;

 private:
  WaitSource* source_;
};

}  // namespace

PollEventWait::PollEventWait(Presenter& presenter, TerminalKeyboard& keyboard,
                             TermiosSerialPort& port, int signal_fd)
    : presenter_(presenter), keyboard_(keyboard), port_(port), signal_fd_(signal_fd) {}

Wake PollEventWait::Wait(const WaitFor& what) {
  std::optional<TimePoint> deadline;
  if (what.timeout) deadline = SteadyClock::now() + *what.timeout;
  const RequestsOpen requests(source_, what.requests != Requests::Refused);
  if (!source_) presenter_.Present();
  std::vector<pollfd> fds;
  for (;;) {
    if (what.requests == Requests::Taken && source_ && source_->HasRequest()) return Wake::Request;
    const bool shown = presenter_.ShowsScreen();
    keyboard_.DropKeys(!shown);
    const bool keys = what.keyboard && shown;
    if (keys && keyboard_.HasKey()) return Wake::Keyboard;
    const bool serial = what.serial && port_.IsOpen();

    // Keys typed at a hidden screen are read only to be dropped. Otherwise the
    // terminal is still watched for a hang-up while its keys are left unread
    // (poll() reports that with no events asked for).
    const bool read_keys = keys || !shown;
    const short key_events = read_keys ? POLLIN : 0;
    fds = {{signal_fd_, POLLIN, 0}, {keyboard_.Descriptor(), key_events, 0}, {-1, POLLIN, 0}};
    if (serial) fds[2].fd = port_.Descriptor();  // a negative fd is skipped by poll()
    const std::optional<TimePoint> prefix = read_keys ? keyboard_.PrefixDeadline() : std::nullopt;
    std::optional<TimePoint> source_deadline;
    if (source_) {
      // The source may draw (the client count on the title bar): shown after it.
      source_->AddPollEntries(fds, source_deadline);
      presenter_.Present();
    }

    const auto wake_at = Earliest(Earliest(deadline, prefix), source_deadline);
    port_.FlushTrace();  // the line's work is done until the next wake
    if (poll(fds.data(), fds.size(), PollTimeout(wake_at)) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    Serve(fds, 3);
    if (fds[0].revents) {
      HandleSignals();
      continue;
    }
    if (fds[2].revents) return Wake::Serial;
    if (!read_keys && fds[1].revents) throw TerminationRequested{SIGHUP};  // the terminal has gone
    if (fds[1].revents || Reached(prefix)) {
      keyboard_.TakeInput();
      if (keys && keyboard_.HasKey()) return Wake::Keyboard;
    }
    if (Reached(deadline)) return Wake::Timeout;
  }
}

void PollEventWait::WaitReadable(int fd) {
  std::vector<pollfd> fds;
  for (;;) {
    fds = {{fd, POLLIN, 0}, {signal_fd_, POLLIN, 0}};
    std::optional<TimePoint> source_deadline;
    if (source_) source_->AddPollEntries(fds, source_deadline);
    if (poll(fds.data(), fds.size(), PollTimeout(source_deadline)) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    Serve(fds, 2);
    // A resize is for the screen that comes back, which is drawn anew anyway.
    if (fds[1].revents) {
      // A stop asked for meanwhile is the other program's (its Ctrl-Z).
      for (int signo : DrainSignals(signal_fd_))
        if (signo != SIGWINCH && signo != SIGTSTP) throw TerminationRequested{signo};
    }
    if (fds[0].revents) return;
  }
}

void PollEventWait::Serve(const std::vector<pollfd>& fds, std::size_t first) {
  if (source_) source_->Serve(std::span<const pollfd>(fds).subspan(first));
}

// The terminal goes back to the shell as it was before the program (its
// modes, its Alt keys) while the program is stopped, and is taken again when
// it continues.
void PollEventWait::StopUntilContinued() {
  presenter_.Suspend();
  kill(getpid(), SIGSTOP);
  presenter_.Resume();
}

void PollEventWait::HandleSignals() {
  bool resized = false;
  for (int signo : DrainSignals(signal_fd_)) {
    if (signo == SIGWINCH)
      resized = true;
    else if (signo == SIGTSTP)
      StopUntilContinued();
    else
      throw TerminationRequested{signo};
  }
  if (!resized) return;
  presenter_.Resized();
  presenter_.Present();
}

}  // namespace halverin
