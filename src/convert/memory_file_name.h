// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory files written from the command line, under names the memory
// utilities may not be able to open.
#include <ostream>
#include <string>

namespace halverin {

// The memory utilities open NAME.str by the name typed, cut to 8
// characters and refused with a ".", so a file named otherwise is theirs
// only once it is renamed: a warning on `err` says so.
void WarnIfUtilitiesCannotOpen(const std::string& path, std::ostream& err);

}  // namespace halverin
