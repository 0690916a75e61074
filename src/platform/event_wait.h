// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's only way to block: until a key is typed, characters wait on
// the serial port, a network client's request waits, or the timeout passes.
// The real adapter shows the screen first and then sleeps in poll(); nothing
// spins.
#include <chrono>
#include <optional>

namespace halverin {

enum class Wake { Keyboard, Serial, Timeout, Request };

// What a wait does with the network clients' requests for the radio: refuse
// them, hold them for the caller's next wait, or take them (they wake it).
enum class Requests { Refused, Held, Taken };

struct WaitFor {
  bool keyboard = false;
  bool serial = false;
  // No timeout: wait until one of the watched sources is ready.
  std::optional<std::chrono::milliseconds> timeout;
  Requests requests = Requests::Refused;
};

class EventWait {
 public:
  virtual ~EventWait() = default;
  virtual Wake Wait(const WaitFor& what) = 0;
};

}  // namespace halverin
