// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hamlib's own client library (its NET rigctl model) as the programs that
// share the radio use it, and the real program on the paced simulator beside
// it, kept read while the client's calls block.
#include <hamlib/rig.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

namespace halverin::e2e {

// One connection of the client library; closed and freed at the end.
class HamlibClient {
 public:
  explicit HamlibClient(int port);
  ~HamlibClient();
  HamlibClient(const HamlibClient&) = delete;
  HamlibClient& operator=(const HamlibClient&) = delete;

  // rig_open's result; the rest only after it was RIG_OK.
  int Open();
  RIG* rig() { return rig_; }

 private:
  RIG* rig_;
  bool open_ = false;
};

// The program with --rigctld on the paced simulator, on its live display.
class SharedRadioRun {
 public:
  // `uart_queue`: the program's sends wait for a real UART's output queue.
  explicit SharedRadioRun(const std::vector<std::string>& extra_options = {},
                          const std::vector<std::string>& simulator_options = {"--pace"},
                          bool uart_queue = false);
  ~SharedRadioRun();
  bool Live() const { return live_; }
  int port() const { return port_; }
  TerminalSession& terminal() { return *terminal_; }
  SimulatorRun& simulator() { return simulator_; }
  // Runs `calls` on a thread of their own while the screen is read;
  // false when they have not ended within the deadline.
  bool Beside(const std::function<void()>& calls, std::chrono::milliseconds deadline = 20s);
  // The radio's command log from `from` on (a length of an earlier Log()).
  std::string LogSince(std::size_t from) const;

 private:
  SimulatorRun simulator_;
  int port_;
  std::unique_ptr<TerminalSession> terminal_;
  bool live_ = false;
};

// The commands of a log, one a line, that begin with the letters (either case).
int CountCommands(const std::string& log, const std::string& letters);
// Whether the radio transmits after the commands of the log: the last of its
// transmit and receive commands.
bool LeftTransmitting(const std::string& log);
// A frequency as the radio's commands carry it: 11 digits.
std::string Field(freq_t hz);

}  // namespace halverin::e2e
