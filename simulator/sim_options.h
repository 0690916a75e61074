// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of halverin-sim.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace halverin::sim {

struct SimOptions {
  bool pace = false;  // send and take at the radio's line rate instead of at once
  std::chrono::milliseconds reply_delay{0};
  std::optional<std::chrono::milliseconds> operator_interval;  // how often the dial is turned
  std::string log_path;
  std::string stats_path;
  std::string model_code = "010";
  bool no_passband = false;     // "SL" and "SH" answered with the error reply
  bool no_memory_read = false;  // "MR" answered with nothing at all
  bool help = false;
  bool version = false;
};

// Throws std::invalid_argument naming the option at fault.
SimOptions ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage();

}  // namespace halverin::sim
