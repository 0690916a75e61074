// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's end of the line: a pseudo-terminal whose slave side the
// program opens as its serial port. The simulator keeps a slave descriptor
// of its own open for its whole life, so the master never sees a hang-up
// when the program closes the port and opens it again.
#include <string>

namespace halverin::sim {

class PtyDevice {
 public:
  // Throws std::system_error when no pseudo-terminal can be had.
  PtyDevice();
  ~PtyDevice();
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  int MasterFd() const { return master_; }  // non-blocking
  const std::string& SlavePath() const { return slave_path_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
};

}  // namespace halverin::sim
