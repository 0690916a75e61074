// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversions as command-line modes of the program: they read and write
// files, tell on `err` what they did, and never touch the terminal.
#include <ostream>
#include <string>
#include <vector>

namespace halverin {

// `args` without the program name, the mode first (see options.h).
// Gives the exit status: 0 when everything was carried, 1 when a record had
// a problem or a file could not be read or written, 2 for a usage error.
int RunConversion(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace halverin
