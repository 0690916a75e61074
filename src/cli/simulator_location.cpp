// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/simulator_location.h"

#include <cstdlib>
#include <filesystem>

namespace halverin {

// The override wins as given, with nothing checked on disk.
std::string SimulatorPath(const char* override_path, const std::string& own_executable,
                          const std::string& name) {
  // A variable that is set but empty counts as unset. The null test has to stay first, since
  // getenv gives null for an unset variable.
  if (override_path != nullptr && *override_path != '\0') return override_path;
  return (std::filesystem::path(own_executable).parent_path() / name).string();
}

std::string SimulatorPathForThisProgram() {
  std::error_code error;
  // The error_code overload reports a failed read instead of throwing. The own path is then empty,
  // so the result is the bare simulator name without a directory.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return SimulatorPath(std::getenv("HALVERIN_SIM"), error ? std::string() : self.string(),
                       HALVERIN_SIMULATOR_NAME);
}

}  // namespace halverin
