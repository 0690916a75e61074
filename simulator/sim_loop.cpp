// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/sim_loop.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace halverin::sim {
namespace {

constexpr std::size_t kOutputCapacity = 64 * 1024;
constexpr auto kScanDwell = std::chrono::seconds(1);

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

}  // namespace

SimLoop::SimLoop(RadioModel& radio, int master_fd, int signal_fd, const SimOptions& options,
                 CommandLogFile& log, BacklogStatsFile& stats)
    : radio_(radio),
      master_fd_(master_fd),
      signal_fd_(signal_fd),
      options_(options),
      log_(log),
      stats_(stats),
      input_(options.pace ? PacedOutput::kLineCharacterTime : Clock::duration::zero()),
      output_(options.pace ? PacedOutput::kLineCharacterTime : Clock::duration::zero(),
              kOutputCapacity) {
  if (options_.operator_interval) next_operator_ = Clock::now() + *options_.operator_interval;
}

int SimLoop::Run() {
  for (;;) {
    const Clock::time_point now = Clock::now();
    RunFrontPanel(now);
    ReadCommands(now);
    WriteDue(now);
    stats_.Note(now, output_.Queued() + unwritten_.size());
    const auto master_events =
        static_cast<short>((input_.Watching() ? POLLIN : 0) | (unwritten_.empty() ? 0 : POLLOUT));
    pollfd fds[2] = {{master_fd_, master_events, 0}, {signal_fd_, POLLIN, 0}};
    if (poll(fds, 2, PollTimeout(Clock::now())) < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("poll");
    }
    if ((fds[1].revents & POLLIN) && EndingSignal()) return 0;
    if (fds[0].revents & (POLLERR | POLLNVAL)) throw std::runtime_error("the pty failed");
    if (fds[0].revents & (POLLIN | POLLHUP)) input_.LineBusy(Clock::now());
  }
}

// SIGUSR1 works the power switch; any other signal ends the simulator.
bool SimLoop::EndingSignal() {
  signalfd_siginfo info{};
  while (read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (info.ssi_signo != SIGUSR1) return true;
    if (radio_.SwitchedOn())
      radio_.SwitchOff();
    else
      radio_.SwitchOn();
  }
  return false;
}

void SimLoop::RunFrontPanel(Clock::time_point now) {
  OperatorActs(now);
  ScanActs(now);
}

// Now and then a small turn of the dial, and the band's noise moves the
// S-meter; with automatic information on the program sees both.
void SimLoop::OperatorActs(Clock::time_point now) {
  if (!next_operator_ || now < *next_operator_) return;
  std::uniform_int_distribution<int> steps(1, 50);
  std::bernoulli_distribution downwards(0.5);
  std::uniform_int_distribution<int> signal(0, 30);
  const int turn = downwards(random_) ? -steps(random_) : steps(random_);
  output_.Push(now, radio_.OperatorTurnsDial(turn));
  radio_.SignalChanges(signal(random_));
  next_operator_ = now + *options_.operator_interval;
}

void SimLoop::ScanActs(Clock::time_point now) {
  if (!radio_.State().scan_on) {
    next_scan_.reset();
    return;
  }
  if (!next_scan_) next_scan_ = now + kScanDwell;
  if (now < *next_scan_) return;
  output_.Push(now, radio_.ScanStep());
  next_scan_ = now + kScanDwell;
}

// Only what the line has carried so far is read; the rest waits in the pty,
// as it would in the sender's UART.
void SimLoop::ReadCommands(Clock::time_point now) {
  std::size_t arrived = input_.Arrived(now);
  while (arrived > 0) {
    const std::size_t asked = std::min<std::size_t>(arrived, 4096);
    const std::size_t got = ReadUpTo(asked, now);
    input_.Took(asked, got);
    if (got < asked) return;
    arrived -= got;
  }
}

std::size_t SimLoop::ReadUpTo(std::size_t most, Clock::time_point now) {
  char buffer[4096];
  const ssize_t got = read(master_fd_, buffer, std::min(most, sizeof buffer));
  if (got < 0 && WouldBlock()) return 0;
  // With its own slave descriptor open the master never reads end of file;
  // if it does, the pty is gone and polling on would only spin.
  if (got <= 0) throw std::runtime_error("the pty closed");
  const std::string answers =
      radio_.Receive(std::string_view(buffer, static_cast<std::size_t>(got)));
  log_.Write(radio_.TakeCommandLog());
  output_.Push(now + options_.reply_delay, answers);
  return static_cast<std::size_t>(got);
}

void SimLoop::WriteDue(Clock::time_point now) {
  // Only the queue grows while the pty is full, and the queue is bounded.
  if (unwritten_.empty()) unwritten_ = output_.TakeDue(now);
  if (unwritten_.empty()) return;
  const ssize_t written = write(master_fd_, unwritten_.data(), unwritten_.size());
  if (written < 0) {
    if (WouldBlock()) return;
    ThrowErrno("writing to the pty");
  }
  unwritten_.erase(0, static_cast<std::size_t>(written));
}

std::optional<SimLoop::Clock::time_point> SimLoop::NextDeadline() const {
  std::optional<Clock::time_point> next;
  auto consider = [&next](std::optional<Clock::time_point> t) {
    if (t && (!next || *t < *next)) next = t;
  };
  // While the pty refuses output, POLLOUT wakes the loop instead.
  if (unwritten_.empty()) consider(output_.NextDue());
  consider(input_.NextDue());
  consider(next_operator_);
  consider(next_scan_);
  return next;
}

// Rounded up, so the loop never wakes just before a deadline and polls again
// with a zero timeout.
int SimLoop::PollTimeout(Clock::time_point now) const {
  const auto next = NextDeadline();
  if (!next) return -1;
  if (*next <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
  return static_cast<int>(std::min<long long>(wait.count(), 60'000));
}

}  // namespace halverin::sim
