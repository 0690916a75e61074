// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where --simulate finds the radio simulator program.
#include <string>

namespace halverin {

// `override_path` (from HALVERIN_SIM) when set and not empty, else `name` in
// the directory of `own_executable`.
std::string SimulatorPath(const char* override_path, const std::string& own_executable,
                          const std::string& name);

// The same for this process: HALVERIN_SIM, else beside /proc/self/exe.
std::string SimulatorPathForThisProgram();

}  // namespace halverin
