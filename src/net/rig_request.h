// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One request line of the rigctld protocol: a one-character command or a
// long name behind "\", its arguments, and the reply form it asks for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverin {

struct RigRequest {
  // 0: the default form; else the extended form's record separator ('+'
  // asks for '\n').
  char separator = 0;
  std::string command;  // "f", "F", or a long name such as "dump_state"
  bool long_name = false;
  std::vector<std::string> args;
};

// Nothing for a line of only blanks. A line end ("\r" too) is not part of it.
std::optional<RigRequest> ParseRigRequest(std::string_view line);

}  // namespace halverin
