// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard on the terminal's input descriptor: bytes read with read()
// (never through curses), decoded into the program's keys. An escape prefix
// that nothing has followed for kEscapeWait is taken as typed (a lone ESC is
// Esc).
#include <chrono>
#include <functional>
#include <optional>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace halverin {

class TerminalKeyboard final : public Keyboard {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Now = std::function<TimePoint()>;
  static constexpr std::chrono::milliseconds kEscapeWait{30};

  explicit TerminalKeyboard(int fd, Now now = std::chrono::steady_clock::now);

  // Nothing while keys are being dropped.
  std::optional<Key> ReadKey() override;
  // The event wait drops every key typed while the terminal is too small to
  // show the screen, escape sequences included: a "!" typed at a screen
  // nobody can see must not reset once it is big again. Only the two keys
  // the size notice offers act there: Q ends the run, Ctrl-C as SIGINT would.
  void DropKeys(bool drop) { dropping_ = drop; }

  int Descriptor() const { return fd_; }
  // Reads what the terminal has sent so far, without waiting, and flushes a
  // stale escape prefix; while dropping, the keys decoded go nowhere but for
  // Q and Ctrl-C, which throw TerminationRequested. Throws
  // TerminationRequested{SIGHUP} when the terminal has gone away, so a dead
  // descriptor is never polled again.
  void TakeInput();
  bool HasKey() const { return decoder_.HasKey(); }
  // When a held escape prefix goes stale; nothing while none is held.
  std::optional<TimePoint> PrefixDeadline() const;

 private:
  bool ReadAvailable();

  int fd_;
  Now now_;
  KeyDecoder decoder_;
  TimePoint last_input_{};
  bool dropping_ = false;
};

}  // namespace halverin
