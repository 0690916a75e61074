// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_timeline.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>

namespace halverin::bench {
namespace {

constexpr double kCharacterMs = 11 * 1000.0 / 4800.0;  // start, 8 data, 2 stop bits

// Two letters alone ask the radio for that setting, but these act instead.
const std::vector<std::string> kActions{"RD", "RU", "RC", "VR", "TX", "RX", "UP", "DN"};

std::string Upper(std::string text) {
  // toupper is undefined for a negative value other than EOF, so a byte above 0x7F goes through
  // unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The kind of answer a command is owed, or nothing.
std::string OwedKind(const std::string& command) {
  const std::string name = Upper(command.substr(0, 2));
  // Tested before the length, because an MR command is owed an answer even when it carries
  // parameters. For other names only the bare two letters ask: "FA" gives "FA", while
  // "FA00014250000" gives "".
  if (name == "MR") return name;
  if (command.size() != 2 || std::find(kActions.begin(), kActions.end(), name) != kActions.end())
    return "";
  return name;
}

// The trace writes bytes outside printable ASCII as \xNN and "\" as "\\".
std::string Unescaped(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      bytes += text[i];
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      // With the loop's own increment this passes all four characters of \xNN.
      i += 3;
    } else {
      bytes += text[++i];
    }
  }
  return bytes;
}

// "HH:MM:SS.mmm" as milliseconds of the day, or -1.
long long StampMs(const std::string& line) {
  int h = 0, m = 0, s = 0, ms = 0;
  // The stamp fills columns 0 to 11, the direction mark stands in column 13 and the text starts at
  // column 15, so a shorter line holds no record.
  if (line.size() < 15 || std::sscanf(line.c_str(), "%2d:%2d:%2d.%3d", &h, &m, &s, &ms) != 4)
    return -1;
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

}  // namespace

long long LocalDayMs(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const std::time_t seconds = system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  const long long ms = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

double LocalDayMsNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // The microseconds below the millisecond, taken from the same `now` so that both parts belong to
  // one instant: at 345,600 µs into a second, LocalDayMs gives the 345 and this adds 0.6.
  const double within_ms =
      static_cast<double>(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000) /
      1000.0;
  return static_cast<double>(LocalDayMs(now)) + within_ms;
}

// The thread starts here and uses stop_ and received_ at once; both are declared before thread_ in
// the class and so are already constructed.
RadioLogWatch::RadioLogWatch(const std::string& log_path)
    : thread_(&RadioLogWatch::Watch, this, log_path) {}

RadioLogWatch::~RadioLogWatch() { Stop(); }

std::vector<Received> RadioLogWatch::Stop() {
  stop_ = true;
  // received_ has no lock, so it may be read only after the join. The joinable test lets the
  // destructor call Stop again after an explicit call.
  if (thread_.joinable()) thread_.join();
  return received_;
}

void RadioLogWatch::Watch(std::string log_path) {
  const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd < 0 || inotify_add_watch(fd, log_path.c_str(), IN_MODIFY) < 0) return;
  std::ifstream log(log_path);
  std::string partial;
  while (!stop_) {
    pollfd p{fd, POLLIN, 0};
    // The 50 ms limit lets the loop notice stop_ while the log is quiet.
    if (poll(&p, 1, 50) <= 0) continue;
    // Stamped before the reading, so that its time is not added; lines found in one pass share the
    // stamp.
    const double now = LocalDayMsNow();
    char events[4096];
    // The queue is emptied before the log is read: a line written after this raises a new event,
    // so it is not missed. The descriptor is non-blocking, which ends the loop.
    while (read(fd, events, sizeof events) > 0) {
    }
    // The previous pass ended at end of file, and the stream reads nothing more until that state
    // is cleared. A half-written line waits in `partial`.
    log.clear();
    for (char c; log.get(c);) {
      if (c != '\n') {
        if (c != ' ') partial += c;
        continue;
      }
      received_.push_back({now, Upper(partial)});
      partial.clear();
    }
  }
  close(fd);
}

LineTimeline::LineTimeline(const std::string& trace_path) {
  std::ifstream in(trace_path);
  for (std::string line; std::getline(in, line);) {
    const long long ms = StampMs(line);
    if (ms < 0 || line.size() < 15) continue;
    const std::string text = Unescaped(line.substr(15));
    if (line[13] == '>') AddWrite(ms, text);
    if (line[13] == '<')
      for (char c : text) {
        // An answer may be spread over several trace lines; it takes the time of the line that
        // brings its ";".
        if (c != ';') {
          partial_answer_ += c;
          continue;
        }
        AddAnswer(ms, partial_answer_);
        partial_answer_.clear();
      }
  }
}

void LineTimeline::AddWrite(long long ms, const std::string& text) {
  write_ms_.push_back(ms);
  std::string command;
  for (char c : text) {
    if (c == ' ') continue;
    if (c != ';') {
      command += c;
      continue;
    }
    // One write can hold several commands: "FA00014250000;IF;" becomes two questions with the same
    // write index. A command owed nothing is marked answered at once, so AddAnswer passes over it.
    if (const std::string kind = OwedKind(command); !kind.empty())
      questions_.push_back(
          {write_ms_.size() - 1, kind, Upper(command), std::nullopt, 0, std::nullopt});
    else
      questions_.push_back({write_ms_.size() - 1, "", Upper(command), ms, 0, std::nullopt});
    command.clear();
  }
}

// An answer goes to the first question still owed its kind; the radio's
// "?" to the first question still owed anything.
void LineTimeline::AddAnswer(long long ms, const std::string& answer) {
  const std::string kind = answer.starts_with("?") ? "?" : Upper(answer.substr(0, 2));
  for (Question& q : questions_) {
    if (q.answered_ms || (kind != "?" && q.kind != kind)) continue;
    q.answered_ms = ms;
    // The ";" was cut off but takes time on the line too.
    q.answer_length = answer.size() + 1;
    return;
  }
}

std::optional<LineTimeline::Send> LineTimeline::SendOf(const std::string& command,
                                                       long long from_ms) const {
  for (std::size_t i = 0; i < questions_.size(); ++i) {
    const Question& q = questions_[i];
    if (q.command != command || write_ms_[q.write] < from_ms) continue;
    Send send{q.write, write_ms_[q.write], std::nullopt};
    // Questions of one write lie next to each other, so the search ends at the first one of
    // another write. report_ms stays empty if no "IF" follows or it was not answered.
    for (std::size_t j = i + 1; j < questions_.size() && questions_[j].write == q.write; ++j)
      if (questions_[j].kind == "IF") {
        send.report_ms = questions_[j].answered_ms;
        break;
      }
    return send;
  }
  return std::nullopt;
}

std::optional<double> LineTimeline::LastOwedArrival(long long asked_ms,
                                                    std::size_t before_write) const {
  const auto asked = static_cast<double>(asked_ms);
  std::optional<double> last;
  for (const Question& q : questions_) {
    if (q.write >= before_write || write_ms_[q.write] > asked_ms || q.kind.empty()) continue;
    if (!q.answered_ms) continue;  // never answered: given up, owed no more
    const double came = q.sent_by_radio_ms.value_or(static_cast<double>(*q.answered_ms));
    // Only arrivals after the asking count: asked at 1000, with answers at 990 and 1040.5, the
    // result is 1040.5.
    if (came > asked) last = std::max(last.value_or(came), came);
  }
  return last;
}

void LineTimeline::PlaceOnTheRadio(const std::vector<Received>& received, double reply_delay_ms) {
  std::size_t next = 0;
  double line_free = 0;
  for (Question& q : questions_) {
    // Both lists are in sending order, so each search starts behind the last match, and repeated
    // commands pair up in turn. A command not found leaves `next` where it was for the following
    // ones.
    std::size_t at = next;
    while (at < received.size() && received[at].command != q.command) ++at;
    if (at == received.size()) continue;  // the radio never took it
    next = at + 1;
    if (q.kind.empty() || !q.answered_ms) continue;
    // With no delay, a 38-character answer to a command taken at 1000 ms ends at about 1087.1. If
    // the next command was taken at 1010, its 14-character answer waits until 1087.1 and ends at
    // about 1119.2.
    const double start = std::max(received[at].ms + reply_delay_ms, line_free);
    line_free = start + static_cast<double>(q.answer_length) * kCharacterMs;
    q.sent_by_radio_ms = line_free;
  }
}

}  // namespace halverin::bench
