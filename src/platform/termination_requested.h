// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thrown by the event wait when a signal asked the program to end (or the
// terminal went away), also while the shell runs, and by the keyboard for Q
// or Ctrl-C typed at the notice of a terminal too small for the screen.
// Deliberately not a std::exception, so handlers for the program's own
// failures let it pass up to main().
#include <string>

namespace halverin {

struct TerminationRequested {
  // Q at the size notice: the operator's own quit, not a signal.
  static constexpr int kOperatorQuit = 0;

  explicit TerminationRequested(int signal_number) : signo(signal_number) {}
  int signo;
  // A signal's end reads as the signal's, as a shell counts it.
  int ExitStatus() const { return signo == kOperatorQuit ? 0 : 128 + signo; }
  // What the program could not finish on its way out, told on standard error
  // once the terminal is restored.
  std::string unfinished;
};

}  // namespace halverin
