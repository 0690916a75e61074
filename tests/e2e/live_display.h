// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting for the program's main display to show the radio's state.
#include <regex>

#include "e2e/terminal_session.h"

namespace halverin::e2e {

inline bool VfoALineShown(const TerminalSession& t) {
  static const std::regex line(R"(VFO A  - [ 0-9]{3}\.[0-9]{3}\.[0-9]{2})");
  return std::regex_match(t.Text(4, 39, 19), line);
}

// True once the frequency of VFO A has come from the radio, within 5 s.
inline bool WaitForVfoA(TerminalSession& t) {
  for (int i = 0; i < 250 && !VfoALineShown(t); ++i) t.Pump(20ms);
  return VfoALineShown(t);
}

// From the introduction screen to the live display on port 1.
inline bool ReachLiveDisplay(TerminalSession& t, const std::string& port = "1") {
  if (!t.WaitForText(22, 3, " Which Comport")) return false;
  t.Send(port);
  return WaitForVfoA(t);
}

}  // namespace halverin::e2e
