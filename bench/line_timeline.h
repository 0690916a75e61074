// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own record of the line (its --trace file) read back: every
// write to the radio and every answer from it with its time, each answer
// given to the question that was owed it. With it a bench can say how much
// of a poll was still on the line when a client asked, and whether a set was
// answered only after its own report had come.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace halverin::bench {

// Milliseconds since local midnight, as the trace stamps its lines.
long long LocalDayMs(std::chrono::system_clock::time_point when);

class LineTimeline {
 public:
  explicit LineTimeline(const std::string& trace_path);

  // A write that carried `command` (upper case, without its ";"): when it
  // went, and when the "IF" report it asked behind that command came.
  struct Send {
    std::size_t write = 0;  // the how-manieth write
    long long sent_ms = 0;
    std::optional<long long> report_ms;
  };
  // The first such write at or after `from_ms`.
  std::optional<Send> SendOf(const std::string& command, long long from_ms) const;
  // When the last answer owed by the writes made by `asked_ms` (stamped in
  // that millisecond too) and before write `before_write` came; nothing when
  // all had come by then.
  std::optional<long long> LastOwedArrival(long long asked_ms, std::size_t before_write) const;

 private:
  struct Question {
    std::size_t write = 0;
    std::string kind;  // the two letters of the answer it is owed
    std::string command;
    std::optional<long long> answered_ms;
  };
  void AddWrite(long long ms, const std::string& text);
  void AddAnswer(long long ms, const std::string& answer);
  std::vector<long long> write_ms_;
  std::vector<Question> questions_;
  std::string partial_answer_;
};

}  // namespace halverin::bench
