// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Q and "!" would drop the session's contacts that are not in the logbook
// file yet; the operator is asked first.
#include "core/program.h"

namespace halverin {

enum class Ending { Quit, Reset };

// With nothing left to append, true at once and nothing shown. Otherwise the
// question on the prompt row: A appends (true once the contacts are in the
// file; a failure has shown WRITE ERROR), Q or R goes on without (true), Esc
// goes back (false).
bool ReadyToEnd(Program& p, Ending ending);

}  // namespace halverin
