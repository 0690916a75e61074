// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seams between the program and the machine, bundled so operations can
// take them by reference. Tests hand in doubles; main() the real adapters.
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/event_wait.h"
#include "platform/keyboard.h"
#include "platform/serial_port.h"
#include "platform/shell.h"
#include "platform/text_screen.h"

namespace halverin {

struct Platform {
  TextScreen& screen;
  Keyboard& keyboard;
  SerialPort& port;
  EventWait& wait;
  Clock& clock;
  Beeper& beeper;
  Shell& shell;
};

}  // namespace halverin
