// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/paced_input.h"

#include <limits>

namespace halverin::sim {

void PacedInput::LineBusy(Clock::time_point now) {
  // A stretch already under way keeps its start time; moving it would throw away the progress of
  // characters still being carried.
  if (start_) return;
  start_ = now;
  taken_ = 0;
}

std::size_t PacedInput::Arrived(Clock::time_point now) const {
  if (!start_) return 0;
  // This has to come before the division below, which would otherwise divide by zero.
  if (character_time_ == Clock::duration::zero()) return std::numeric_limits<std::size_t>::max();
  if (now < *start_) return 0;
  // Counts from the start of the stretch: at 2 ms a character, 7 ms have carried 3, and with 1
  // already taken 2 may be read.
  const auto carried = static_cast<std::size_t>((now - *start_) / character_time_);
  return carried > taken_ ? carried - taken_ : 0;
}

void PacedInput::Took(std::size_t asked, std::size_t taken) {
  taken_ += taken;
  if (taken < asked) start_.reset();
}

std::optional<PacedInput::Clock::time_point> PacedInput::NextDue() const {
  if (!start_) return std::nullopt;
  return *start_ + character_time_ * static_cast<Clock::duration::rep>(taken_ + 1);
}

}  // namespace halverin::sim
