// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/show_date_time.h"

#include "input/key_wait.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {

void ShowDateTime(Program& p) {
  TextScreen& s = p.io.screen;
  p.io.beeper.Beep();
  // Date and time are read once, so the text stands still during the pause.
  const std::string overlay = Blanks(6) + p.io.clock.Date() + " " + p.io.clock.Time() + Blanks(5);
  WriteAt(s, 10, 26, color::White, color::Black, overlay);
  PauseWithReception(p, kDateTimePause);
  // The overlay was written over the legend, which has to be drawn again.
  DrawPanelLegend(s);
}

}  // namespace halverin
