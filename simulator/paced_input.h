// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands as the radio's line delivers them: no faster than one
// character per character time, as a 4800 bit/s line carries them. Times are
// passed in, so the schedule can be checked without a clock.
#include <chrono>
#include <cstddef>
#include <optional>

namespace halverin::sim {

class PacedInput {
 public:
  using Clock = std::chrono::steady_clock;

  // `character_time` zero lets every character be read as soon as it is there.
  explicit PacedInput(Clock::duration character_time) : character_time_(character_time) {}

  // Characters wait to be read: the line starts carrying them now, unless it
  // already does.
  void LineBusy(Clock::time_point now);
  // How many characters have arrived by `now` and may be read.
  std::size_t Arrived(Clock::time_point now) const;
  // `asked` were asked for and `taken` were there; fewer than asked means the
  // line has nothing more to carry.
  void Took(std::size_t asked, std::size_t taken);
  // Whether to watch for more characters: not while the line still carries
  // some, or the watch would wake at once and again.
  bool Watching() const { return !start_; }
  // When the next character will have arrived; nothing while the line is idle.
  std::optional<Clock::time_point> NextDue() const;

 private:
  Clock::duration character_time_;
  std::optional<Clock::time_point> start_;  // when the line began this stretch
  std::size_t taken_ = 0;                   // characters read in this stretch
};

}  // namespace halverin::sim
