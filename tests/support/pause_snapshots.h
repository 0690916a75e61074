// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wait that photographs the screen whenever the program pauses (waits
// without watching the keyboard, or for a bounded time), so a test can see
// what stood there during the pause. Everything else goes to the wait it wraps.
#include <vector>

#include "platform/event_wait.h"
#include "platform/text_screen.h"

namespace halverin::test {

class PauseSnapshots : public EventWait {
 public:
  PauseSnapshots(const TextScreen& screen, EventWait& inner) : screen_(screen), inner_(inner) {}
  Wake Wait(const WaitFor& what) override;

  struct Snapshot {
    TextScreen screen;
    WaitFor what;
  };
  std::vector<Snapshot> pauses;

 private:
  const TextScreen& screen_;
  EventWait& inner_;
};

}  // namespace halverin::test
