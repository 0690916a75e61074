// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/backlog_stats_file.h"

#include <algorithm>
#include <stdexcept>

namespace halverin::sim {
namespace {

// Turns successive counts of waiting characters into one line per stretch. The first count above
// zero opens a stretch, later ones raise its peak, and a zero writes and clears it: 5 at 100 ms,
// 12 at 110 and 0 at 130 give "100 130 12".
long long Milliseconds(BacklogStatsFile::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

BacklogStatsFile::BacklogStatsFile(const std::string& path) {
  if (path.empty()) return;
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_) throw std::runtime_error("cannot write the stats file " + path);
}

BacklogStatsFile::~BacklogStatsFile() { Note(Clock::now(), 0); }

void BacklogStatsFile::Note(Clock::time_point now, std::size_t waiting) {
  if (!file_.is_open()) return;
  if (waiting > 0) {
    if (!stretch_start_) stretch_start_ = now;
    most_ = std::max(most_, waiting);
    return;
  }
  // Repeated zeros write nothing.
  if (!stretch_start_) return;
  file_ << Milliseconds(*stretch_start_) << ' ' << Milliseconds(now) << ' ' << most_ << '\n';
  file_.flush();
  stretch_start_.reset();
  most_ = 0;
}

}  // namespace halverin::sim
