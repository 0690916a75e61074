// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal's bell, through curses so it goes out at once.
#include "platform/beeper.h"

namespace halverin {

class TerminalBeeper final : public Beeper {
 public:
  void Beep() override;
};

}  // namespace halverin
