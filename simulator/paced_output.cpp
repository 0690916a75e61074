// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/paced_output.h"

#include <algorithm>

namespace halverin::sim {

void PacedOutput::Push(Clock::time_point ready_at, const std::string& bytes) {
  // A push that does not fit is dropped whole, so the far end never sees an answer cut short by a
  // full queue.
  if (bytes.empty() || queued_ + bytes.size() > capacity_) return;
  chunks_.push_back(Chunk{ready_at, bytes});
  queued_ += bytes.size();
}

std::string PacedOutput::TakeDue(Clock::time_point now) {
  std::string due;
  while (const auto arrival = NextDue()) {
    if (*arrival > now) break;
    Chunk& front = chunks_.front();
    due += front.bytes[sent_of_front_++];
    --queued_;
    // Set to the character's own arrival time, not to `now`, so a late call catches up and does
    // not stretch the schedule.
    line_free_at_ = *arrival;
    if (sent_of_front_ == front.bytes.size()) {
      chunks_.pop_front();
      sent_of_front_ = 0;
    }
  }
  return due;
}

std::optional<PacedOutput::Clock::time_point> PacedOutput::NextDue() const {
  if (chunks_.empty()) return std::nullopt;
  // Ready at 10 ms on a line busy until 12 ms, a 2 ms character arrives at 14 ms.
  return std::max(line_free_at_, chunks_.front().ready_at) + character_time_;
}

}  // namespace halverin::sim
