// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program state on the doubles with the main screen drawn, fed radio
// answers straight into the reply parser; pauses are photographed.
#include <string_view>

#include "core/program.h"
#include "support/pause_snapshots.h"
#include "support/scenario.h"

namespace halverin::test {

struct DisplayBench {
  DisplayBench();
  DisplayBench(const DisplayBench&) = delete;

  // Every character through ParseCharacter, as the reception check does.
  void Feed(std::string_view bytes);

  Scenario s;
  PauseSnapshots snaps{s.screen, s.wait};
  Platform io{s.screen, s.keyboard, s.port, snaps, s.clock, s.beeper, s.shell};
  Program p{io, ProgramState{}};
  TextScreen& screen = s.screen;
  RadioState& radio = p.state.radio;
};

}  // namespace halverin::test
