// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thrown by the event wait when a signal asked the program to end (or the
// terminal went away), also while the shell runs. Deliberately not a std::exception, so
// handlers for the program's own failures let it pass up to main().
#include <string>

namespace halverin {

struct TerminationRequested {
  explicit TerminationRequested(int signal_number) : signo(signal_number) {}
  int signo;
  // What the program could not finish on its way out, told on standard error
  // once the terminal is restored.
  std::string unfinished;
};

}  // namespace halverin
