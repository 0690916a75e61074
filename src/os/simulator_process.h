// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts the radio simulator program as a child process for --simulate and
// ends it again when this object goes away (every way out of the program).
#include <sys/types.h>
#include <string>
#include <vector>

namespace halverin {

class SimulatorProcess final {
 public:
  // Starts `program` with `args`; reads the pty path it prints on its first
  // line of output. Throws std::runtime_error when it cannot be started.
  SimulatorProcess(const std::string& program, const std::vector<std::string>& args);
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  const std::string& DevicePath() const { return device_path_; }
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string device_path_;
};

}  // namespace halverin
