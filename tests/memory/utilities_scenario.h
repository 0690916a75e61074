// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory-file utilities run on the doubles, as the D key starts them from
// the main screen, with a scratch directory as the current directory.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/program.h"
#include "memory/database_menu.h"
#include "screens/main_frame.h"
#include "support/key_script.h"
#include "support/scratch_dir.h"

namespace halverin::test {

inline const Key kEsc = "\x1b";

struct Utilities {
  // The port open, reception live and the radio's answers handled: the state
  // in which the dispatcher reads the D key.
  Utilities() {
    p.state.frame.ComPort = '1';
    s.port.Open('1');
    p.state.reception_armed = true;
    p.state.error_handling = ErrorHandling::General;
    RedrawMainScreen(p.io.screen, p.state.frame.TuneStep);
  }

  Utilities& Keys(const test::Keys& keys) {
    for (const Key& key : keys) s.Press(key);
    return *this;
  }
  Utilities& Typed(std::string_view text) { return Keys(Chars(text)); }
  Utilities& Then(std::function<void()> check) {
    s.Then(std::move(check));
    return *this;
  }

  // Runs the menu until it returns; false when the script ran out first.
  bool Run() {
    try {
      DatabaseMenu(p);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  InScratchDir cwd;
  Scenario s;
  Program p{s.io, ProgramState{}};
};

// The main screen's panel legend and first key legend: the way back was taken.
inline bool OnMainScreen(const Scenario& s) {
  return s.Text(10, 26, 30) == "KENWOOD HF TRANSCEIVER TS-450S" &&
         s.Text(15, 2, 16) == "F1:  RCVE SOURCE";
}

}  // namespace halverin::test
