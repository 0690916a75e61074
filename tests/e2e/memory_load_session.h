// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program serving --rigctld on the paced simulator, its port given a
// UART's output queue, started in a scratch directory that holds band.str:
// where a memory load meets the clients that read meanwhile. The directory
// goes with it.
#include <filesystem>
#include <memory>

#include "e2e/terminal_session.h"

namespace halverin::e2e {

class MemoryLoadSession {
 public:
  // band.str holds ChannelList(channels, first_hz).
  MemoryLoadSession(int channels, long first_hz);
  ~MemoryLoadSession();
  MemoryLoadSession(const MemoryLoadSession&) = delete;
  MemoryLoadSession& operator=(const MemoryLoadSession&) = delete;

  SimulatorRun& sim() { return sim_; }
  TerminalSession& terminal() { return *terminal_; }
  int port() const { return port_; }

 private:
  SimulatorRun sim_;
  std::filesystem::path dir_;
  int port_;
  std::unique_ptr<TerminalSession> terminal_;
};

}  // namespace halverin::e2e
