// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's seams as the test doubles, for a target that runs program
// code without a terminal, a radio or a clock.
#include "platform/platform.h"
#include "support/fakes.h"

namespace halverin::fuzz {

struct PlatformDoubles {
  TextScreen screen;
  test::FakeKeyboard keyboard;
  test::FakePort port;
  test::FakeWait wait{keyboard, port};
  test::FakeClock clock;
  test::CountingBeeper beeper;
  test::RecordingShell shell;
  Platform io{screen, keyboard, port, wait, clock, beeper, shell};
};

}  // namespace halverin::fuzz
