// SPDX-License-Identifier: GPL-3.0-or-later
#include "hamlib/hamlib_client.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <sstream>
#include <thread>

#include "e2e/free_port.h"
#include "e2e/live_display.h"

namespace halverin::e2e {

// Connects Hamlib's client library to the program over loopback TCP, and runs that program in a
// terminal session against a simulated radio. A run starts the simulator, then the program on its
// device, then waits for the live display. Blocking client calls go through Beside, and the log
// helpers then judge what the radio received.
HamlibClient::HamlibClient(int port) : rig_(rig_init(RIG_MODEL_NETRIGCTL)) {
  const std::string where = "127.0.0.1:" + std::to_string(port);
  std::strncpy(rig_->state.rigport.pathname, where.c_str(), HAMLIB_FILPATHLEN - 1);
}

HamlibClient::~HamlibClient() {
  // Only a successful rig_open is paired with rig_close; the handle from rig_init is freed either
  // way.
  if (open_) rig_close(rig_);
  rig_cleanup(rig_);
}

int HamlibClient::Open() {
  const int result = rig_open(rig_);
  open_ = result == RIG_OK;
  // Every get asks the server: the library's cache would hide its replies.
  if (open_) rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
  return result;
}

SharedRadioRun::SharedRadioRun(const std::vector<std::string>& extra_options,
                               const std::vector<std::string>& simulator_options, bool uart_queue)
    : simulator_(simulator_options), port_(FreePort()) {
  // A static initialiser, so the library's debug output is turned off once per process; the comma
  // makes its value true.
  static const bool quiet = (rig_set_debug(RIG_DEBUG_NONE), true);
  (void)quiet;
  std::vector<std::string> argv{HALVERIN_BINARY, "--port", "1=" + simulator_.device(), "--rigctld",
                                std::to_string(port_)};
  argv.insert(argv.end(), extra_options.begin(), extra_options.end());
  terminal_ = std::make_unique<TerminalSession>(
      argv, 25, 80,
      uart_queue ? WithUartOutputQueue(simulator_.device()) : std::function<void()>{});
  live_ = ReachLiveDisplay(*terminal_);
  // The first poll's answers, so every get has something to read.
  if (live_) terminal_->Pump(1500ms);
}

// Members are destroyed after this body, so the simulator still exists while the program quits.
SharedRadioRun::~SharedRadioRun() {
  terminal_->Send("q");
  terminal_->WaitForExit();
}

// The deadline decides only the result: calls that end after 25 s against a limit of 20 s are
// still joined, then give false.
bool SharedRadioRun::Beside(const std::function<void()>& calls,
                            std::chrono::milliseconds deadline) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    calls();
    done = true;
  });
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!done && std::chrono::steady_clock::now() < end) terminal_->Pump(10ms);
  // A client that hangs still ends: the program it waits for goes on.
  while (!done) terminal_->Pump(10ms);
  worker.join();
  return std::chrono::steady_clock::now() < end;
}

std::string SharedRadioRun::LogSince(std::size_t from) const {
  const std::string log = simulator_.Log();
  // A start at or past the end gives an empty string, where substr would throw beyond the end.
  return from < log.size() ? log.substr(from) : "";
}

int CountCommands(const std::string& log, const std::string& letters) {
  std::istringstream in(log);
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    // Shorter lines cannot match, and skipping them keeps the index below in range. Longer ones
    // count by prefix: "rm" matches both "rm" and "rm1".
    if (line.size() < letters.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < letters.size(); ++i)
      same = same && std::toupper(static_cast<unsigned char>(line[i])) ==
                         std::toupper(static_cast<unsigned char>(letters[i]));
    count += same;
  }
  return count;
}

bool LeftTransmitting(const std::string& log) {
  // An empty log counts as receiving.
  bool transmitting = false;
  for (const std::string& line : LogLines(log)) {
    if (line == "TX") transmitting = true;
    if (line == "RX") transmitting = false;
  }
  return transmitting;
}

std::string Field(freq_t hz) {
  const std::string digits = std::to_string(static_cast<long>(hz));
  // Needs at most 11 digits: 14075600 has 8, so three zeros go in front, giving 00014075600.
  return std::string(11 - digits.size(), '0') + digits;
}

}  // namespace halverin::e2e
