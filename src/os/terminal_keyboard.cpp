// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "platform/termination_requested.h"

namespace halverin {

TerminalKeyboard::TerminalKeyboard(int fd, Now now) : fd_(fd), now_(std::move(now)) {}

std::optional<Key> TerminalKeyboard::ReadKey() {
  TakeInput();
  return decoder_.Next();
}

void TerminalKeyboard::TakeInput() {
  if (ReadAvailable()) last_input_ = now_();
  if (decoder_.HasPrefix() && now_() - last_input_ >= kEscapeWait) decoder_.Flush();
  if (!dropping_) return;
  while (const std::optional<Key> key = decoder_.Next()) {
    if (*key == "q" || *key == "Q") throw TerminationRequested{TerminationRequested::kOperatorQuit};
    if (*key == "\x03") throw TerminationRequested{SIGINT};  // Ctrl-C, which raw mode leaves a key
  }
}

std::optional<TerminalKeyboard::TimePoint> TerminalKeyboard::PrefixDeadline() const {
  if (!decoder_.HasPrefix()) return std::nullopt;
  return last_input_ + kEscapeWait;
}

// The descriptor stays blocking (the terminal is shared with the shell), so
// a read happens only after poll() has said there is something to read.
bool TerminalKeyboard::ReadAvailable() {
  bool got_any = false;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return got_any;
    if (!(p.revents & POLLIN)) throw TerminationRequested{SIGHUP};  // hung up, no data
    char buf[256];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return got_any;
    if (n <= 0) throw TerminationRequested{SIGHUP};  // end of input or a dead terminal
    decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
    got_any = true;
    if (static_cast<std::size_t>(n) < sizeof buf) return true;
  }
}

}  // namespace halverin
