// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the radio has to send, held until it may go on the line: after the
// reply delay, and with pacing one character per character time, as the
// radio's 4800 bit/s line would deliver it. Times are passed in, so the
// schedule can be checked without a clock.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace halverin::sim {

class PacedOutput {
 public:
  using Clock = std::chrono::steady_clock;

  // One character: a start bit, 8 data bits and 2 stop bits at 4800 bit/s.
  static constexpr Clock::duration kLineCharacterTime = std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(11'000'000'000LL / 4800));

  // `character_time` zero sends everything as soon as it is ready. Output
  // beyond `capacity` bytes is lost, as it would be on a line nobody reads.
  PacedOutput(Clock::duration character_time, std::size_t capacity)
      : character_time_(character_time), capacity_(capacity) {}

  void Push(Clock::time_point ready_at, const std::string& bytes);
  // The characters that have finished arriving at the far end by `now`.
  std::string TakeDue(Clock::time_point now);
  // When the next character will have arrived; nothing when all is sent.
  std::optional<Clock::time_point> NextDue() const;
  std::size_t Queued() const { return queued_; }

 private:
  struct Chunk {
    Clock::time_point ready_at;
    std::string bytes;
  };

  Clock::duration character_time_;
  std::size_t capacity_;
  std::deque<Chunk> chunks_;
  std::size_t sent_of_front_ = 0;
  std::size_t queued_ = 0;
  Clock::time_point line_free_at_{};
};

}  // namespace halverin::sim
