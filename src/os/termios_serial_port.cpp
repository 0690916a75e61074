// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "os/port_access.h"
#include "platform/failure.h"

namespace halverin {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// What poll() says about the descriptor right now.
short PollNow(int fd, short events) {
  pollfd p{fd, events, 0};
  while (poll(&p, 1, 0) < 0 && errno == EINTR) {
  }
  return p.revents;
}

constexpr short kLineLost = POLLHUP | POLLERR | POLLNVAL;

template <typename Id>
Id IdOf(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
          static_cast<unsigned long long>(st.st_rdev)};
}

}  // namespace

TermiosSerialPort::TermiosSerialPort(PortMap ports, SerialSettings settings)
    : ports_(std::move(ports)), settings_(settings) {}

TermiosSerialPort::~TermiosSerialPort() { Close(); }

void TermiosSerialPort::Open(char port_digit) {
  Close();
  const auto found = ports_.find(port_digit);
  // Only the device of the port asked for now can be waited for.
  if (found == ports_.end() || found->second != opened_path_) opened_path_.clear();
  if (found == ports_.end()) {
    last_trouble_ = std::string("port ") + port_digit + " has no device";
    Note(last_trouble_);
    throw Failure(FailureKind::DeviceIoError, FailureSource::Port,
                  std::string("no device for port ") + port_digit);
  }
  path_ = found->second;
  const std::optional<termios> line = TermiosFor(settings_);
  if (!line)
    throw Failure(FailureKind::DeviceIoError, FailureSource::Port, "unsupported line settings");

  fd_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) FailOpening("cannot open", errno);
  // The lock other serial programs take and honour; TIOCEXCL below keeps
  // out only those that do not, and not for root. Taken before the line is
  // set up, so a line another program holds is left as it is.
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    // Not Close(): its flush and TIOCNXCL would act on the holder's line.
    close(fd_);
    fd_ = -1;
    FailOpening("cannot lock", error);
  }
  if (tcsetattr(fd_, TCSANOW, &*line) != 0) {
    const int error = errno;
    Close();
    FailOpening("cannot set up", error);
  }
  last_trouble_.clear();
  Note("opened " + path_);
  struct stat st {};
  if (fstat(fd_, &st) == 0) {
    opened_path_ = path_;
    opened_ = IdOf<DeviceId>(st);
  }
  // Ptys have no modem lines and a shared device may refuse exclusive use:
  // neither stops the port from working, so both results are ignored.
  int rts = TIOCM_RTS;
  (void)ioctl(fd_, TIOCMBIS, &rts);
  (void)ioctl(fd_, TIOCEXCL);
  tcflush(fd_, TCIFLUSH);  // a fresh open starts with an empty receive buffer
}

void TermiosSerialPort::Close() {
  if (fd_ < 0) return;
  // Characters a lowered clear-to-send held back would keep close() waiting
  // for the driver's closing time (30 s on most UARTs); the radio that did
  // not take them has no use for them later.
  int queued = 0;
  if (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) tcflush(fd_, TCOFLUSH);
  // Exclusive use belongs to the device, not to this descriptor: left on, it
  // locks out the next open of a pty that another process keeps open (the
  // simulator does), for everyone but root.
  (void)ioctl(fd_, TIOCNXCL);
  close(fd_);
  fd_ = -1;
  Note("closed " + path_);
}

std::size_t TermiosSerialPort::Waiting() {
  RequireOpen("count waiting characters on");
  int count = 0;
  if (ioctl(fd_, FIONREAD, &count) != 0) Fail("cannot read from", errno);
  if (count > 0) return static_cast<std::size_t>(count);
  // poll() keeps reporting a hung-up line at once; saying so here is what
  // lets the caller close the port instead of waking on it again and again.
  if (PollNow(fd_, POLLIN) & kLineLost) Fail("lost the line on", EIO);
  return 0;
}

std::string TermiosSerialPort::Read(std::size_t count) {
  RequireOpen("read from");
  std::string text(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = read(fd_, text.data() + got, count - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      // With VMIN and VTIME 0 an empty line also reads as 0 characters.
      if (PollNow(fd_, POLLIN) & kLineLost) Fail("lost the line on", EIO);
      break;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else if (errno != EINTR) {
      Fail("cannot read from", errno);
    }
  }
  text.resize(got);
  if (trace_) trace_->Received(text);
  return text;
}

// The 1000 ms run from the last character the line took, so only a line
// that stops taking characters times out, not a long text on a slow line.
void TermiosSerialPort::Write(std::string_view text) {
  RequireOpen("send on");
  auto deadline = Clock::now() + kSendTimeout;
  while (!text.empty()) {
    const ssize_t n = write(fd_, text.data(), text.size());
    if (n > 0) {
      if (trace_) trace_->Sent(text.substr(0, static_cast<std::size_t>(n)));
      text.remove_prefix(static_cast<std::size_t>(n));
      deadline = Clock::now() + kSendTimeout;
    } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitWritable(deadline);
    } else if (errno != EINTR) {
      Fail("cannot send on", errno);
    }
  }
  WaitDrained(deadline);
}

void TermiosSerialPort::WaitWritable(Clock::time_point deadline) {
  // Checked before polling too: a line that polls writable but takes
  // nothing must still time out rather than be retried for ever.
  const int left = MillisecondsUntil(deadline);
  if (left == 0) TimedOut();
  const short revents = Sleep(POLLOUT, left);
  if (revents & kLineLost) Fail("lost the line on", EIO);
}

// Characters held back by a lowered clear-to-send stay in the driver's output
// queue; the send is done when they have left. The wait sleeps in poll() for
// about the time the queued characters take on the line, so it wakes only a
// few dozen times even when the radio never takes them. Ptys report an empty
// queue at once.
void TermiosSerialPort::WaitDrained(Clock::time_point deadline) {
  const int ms_per_char = 1 + 11000 / std::max(settings_.bits_per_second, 1);
  int last_queued = -1;
  for (;;) {
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0) return;
    if (last_queued >= 0 && queued < last_queued) deadline = Clock::now() + kSendTimeout;
    last_queued = queued;
    const int left = MillisecondsUntil(deadline);
    if (left == 0) TimedOut();
    // Only a hang-up or the source ends this sleep early.
    if (Sleep(0, std::min(left, queued * ms_per_char)) & kLineLost) Fail("lost the line on", EIO);
  }
}

// A sleep the source ends (a client's request) or shortens only serves it;
// the caller's deadline check then decides whether the line timed out.
// A set that comes while a send waits for the line is held, not refused:
// the program is at the line's work, and the wait after the send decides
// (it takes the set, or the held set's bound refuses it).
short TermiosSerialPort::Sleep(short events, int timeout_ms) {
  std::vector<pollfd> fds{{fd_, events, 0}};
  std::optional<WaitSource::TimePoint> source_deadline;
  if (source_) source_->AddPollEntries(fds, source_deadline);
  if (source_deadline) timeout_ms = std::min(timeout_ms, MillisecondsUntil(*source_deadline));
  const int ready = poll(fds.data(), fds.size(), timeout_ms);
  if (ready < 0 && errno != EINTR) Fail("cannot send on", errno);
  if (ready < 0) fds[0].revents = 0;
  if (source_) {
    source_->TakeRequests(true);
    source_->Serve(std::span<const pollfd>(fds).subspan(1));
    source_->TakeRequests(false);
  }
  return fds[0].revents;
}

// A start bit, the data bits, a parity bit if any and the stop bits.
std::chrono::nanoseconds TermiosSerialPort::CharacterTime() const {
  const long bits =
      1 + settings_.data_bits + (settings_.parity == Parity::None ? 0 : 1) + settings_.stop_bits;
  return std::chrono::nanoseconds(bits * 1'000'000'000LL / std::max(settings_.bits_per_second, 1));
}

std::optional<bool> TermiosSerialPort::ClearToSend() const {
  if (fd_ < 0) return std::nullopt;
  int lines = 0;
  if (ioctl(fd_, TIOCMGET, &lines) != 0) return std::nullopt;
  return (lines & TIOCM_CTS) != 0;
}

DeviceAtPath TermiosSerialPort::LastDevice() const {
  if (opened_path_.empty()) return DeviceAtPath::Same;
  struct stat st {};
  if (stat(opened_path_.c_str(), &st) != 0) return DeviceAtPath::Gone;
  return IdOf<DeviceId>(st) == opened_ ? DeviceAtPath::Same : DeviceAtPath::New;
}

void TermiosSerialPort::RequireOpen(const char* what) const {
  if (fd_ < 0)
    throw Failure(FailureKind::Other, FailureSource::Port,
                  std::string("cannot ") + what + " a closed port");
}

void TermiosSerialPort::TimedOut() {
  const std::string what = path_ + ": the line took no characters for 1000 ms";
  last_trouble_ = what + " (is the radio switched on, and the cable's handshake wired?)";
  Note(last_trouble_);
  throw Failure(FailureKind::DeviceTimeout, FailureSource::Port, what);
}

void TermiosSerialPort::Fail(const std::string& what, int error) {
  last_trouble_ = path_ + ": " + std::strerror(error);
  Note(last_trouble_);
  throw Failure(FailureKind::DeviceIoError, FailureSource::Port,
                what + " " + path_ + ": " + std::strerror(error));
}

// Names the remedy too when the permission was refused.
void TermiosSerialPort::FailOpening(const std::string& what, int error) {
  last_trouble_ = OpenFailureText(path_, error);
  Note(last_trouble_);
  const std::string reason =
      error == EWOULDBLOCK ? "in use by another program" : std::strerror(error);
  throw Failure(FailureKind::DeviceIoError, FailureSource::Port,
                what + " " + path_ + ": " + reason);
}

}  // namespace halverin
