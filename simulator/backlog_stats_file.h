// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The --stats file: every stretch of time in which answers waited for the
// line, as "<start> <end> <most characters waiting>", times in milliseconds
// of the steady clock (CLOCK_MONOTONIC, so a benchmark in another process
// can place them). A program that keeps up leaves only short stretches.
#include <chrono>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

namespace halverin::sim {

class BacklogStatsFile {
 public:
  using Clock = std::chrono::steady_clock;

  // No file for an empty path. Throws std::runtime_error when it cannot be
  // opened.
  explicit BacklogStatsFile(const std::string& path);
  // A stretch still open when the simulator ends is written as ending then.
  ~BacklogStatsFile();
  BacklogStatsFile(const BacklogStatsFile&) = delete;
  BacklogStatsFile& operator=(const BacklogStatsFile&) = delete;
  // How many answer characters wait at `now`; a stretch ends when none do.
  void Note(Clock::time_point now, std::size_t waiting);

 private:
  std::ofstream file_;
  std::optional<Clock::time_point> stretch_start_;
  std::size_t most_ = 0;
};

}  // namespace halverin::sim
