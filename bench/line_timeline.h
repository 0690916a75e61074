// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own record of the line (its --trace file) read back: every
// write to the radio and every answer from it with its time, each answer
// given to the question that was owed it. With it a bench can say how much
// of a poll was still on the line when a client asked, and whether a set was
// answered only after its own report had come.
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace halverin::bench {

// Milliseconds since local midnight, as the trace stamps its lines.
long long LocalDayMs(std::chrono::system_clock::time_point when);
double LocalDayMsNow();

// A command as the radio took it: when its last character had come.
struct Received {
  double ms = 0;        // of the local day
  std::string command;  // upper case, without blanks and ";"
};

// Watches the simulator's command log from a thread of its own and stamps
// each line as it appears: the radio writes it once the command's ";" has
// come in. The program's trace stamps an answer when the program reads it,
// which may be later (a send that waits for the line reads nothing); these
// stamps are the radio's side.
class RadioLogWatch {
 public:
  explicit RadioLogWatch(const std::string& log_path);
  ~RadioLogWatch();
  RadioLogWatch(const RadioLogWatch&) = delete;
  RadioLogWatch& operator=(const RadioLogWatch&) = delete;
  // Stops watching; what it saw.
  std::vector<Received> Stop();

 private:
  void Watch(std::string log_path);
  std::atomic<bool> stop_{false};
  std::vector<Received> received_;
  std::thread thread_;
};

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
  // all had come by then. Once placed on the radio's side, when the radio
  // had sent it, else when the program read it.
  std::optional<double> LastOwedArrival(long long asked_ms, std::size_t before_write) const;
  // Places every answer on the radio's line: it starts once its command has
  // come (and the radio's reply delay passed) and the answer before it has
  // gone, and takes 11 bits a character at 4800 bit/s.
  void PlaceOnTheRadio(const std::vector<Received>& received, double reply_delay_ms);

 private:
  struct Question {
    std::size_t write = 0;
    std::string kind;  // the two letters of the answer it is owed
    std::string command;
    std::optional<long long> answered_ms;
    std::size_t answer_length = 0;
    std::optional<double> sent_by_radio_ms;
  };
  void AddWrite(long long ms, const std::string& text);
  void AddAnswer(long long ms, const std::string& answer);
  std::vector<long long> write_ms_;
  std::vector<Question> questions_;
  std::string partial_answer_;
};

}  // namespace halverin::bench
