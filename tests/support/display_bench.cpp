// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/display_bench.h"

#include "core/tone_table.h"
#include "radio/reception.h"
#include "screens/main_frame.h"

namespace halverin::test {

// Loads the tone table into the program's state and then draws the main screen, so a test can Feed
// radio answers to the parser at once.
DisplayBench::DisplayBench() {
  LoadToneTable(p.state.ToneFreq);
  RedrawMainScreen(p.io.screen, p.state.frame.TuneStep);
}

void DisplayBench::Feed(std::string_view bytes) {
  for (char c : bytes) ParseCharacter(p, c);
}

}  // namespace halverin::test
