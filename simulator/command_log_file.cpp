// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/command_log_file.h"

#include <stdexcept>

namespace halverin::sim {

// Opens the log afresh, dropping earlier content, and appends each batch of commands to it; with
// an empty path the stream stays closed.
CommandLogFile::CommandLogFile(const std::string& path) {
  if (path.empty()) return;
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_) throw std::runtime_error("cannot write the log file " + path);
}

void CommandLogFile::Write(const std::vector<std::string>& commands) {
  // The closed stream is what marks logging as off.
  if (!file_.is_open() || commands.empty()) return;
  for (const std::string& command : commands) file_ << command << '\n';
  file_.flush();
}

}  // namespace halverin::sim
