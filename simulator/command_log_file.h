// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The --log file: every command received, one a line, flushed as written so
// that a test or a person watching the file sees it at once.
#include <fstream>
#include <string>
#include <vector>

namespace halverin::sim {

class CommandLogFile {
 public:
  // No file for an empty path. Throws std::runtime_error when it cannot be
  // opened.
  explicit CommandLogFile(const std::string& path);
  void Write(const std::vector<std::string>& commands);

 private:
  std::ofstream file_;
};

}  // namespace halverin::sim
