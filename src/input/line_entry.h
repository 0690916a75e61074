// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line typed behind a prompt and ended with Enter, for the dialogs that ask
// for a name or a free text. While the line is typed only the keyboard is
// watched: answers from the radio wait on the port until the line is done.
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// Writes the prompt and "? " at the cursor in the current colours and takes
// the typed line as one field: blanks at both ends dropped, a leading double
// quote running to the closing one. Text after a comma is refused with
// "Redo from start" on a row of its own and the prompt again below it. The
// cursor ends at the start of the row below the line.
std::string LineEntryQuestion(Program& p, std::string_view prompt);

// Writes the prompt as it is and takes the whole typed line unchanged,
// commas, quotes and blanks included; the cursor ends as above.
std::string LineEntryLine(Program& p, std::string_view prompt);

}  // namespace halverin
