// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A record of every byte on the serial line, both ways, each run of bytes on
// a line of its own with the time to the millisecond:
//   14:03:27.512 > FL;PT;SL; SH;IF;
//   14:03:27.530 < FL006006;
// ">" went to the radio, "<" came from it, "#" is the program's own note
// (the device opened, a failure). Bytes outside printable ASCII are written
// as \xNN, a backslash as \\.
//
// What is traced is held in memory and written only when the program is
// about to sleep, so the line's work never waits for the file; a file that
// cannot be written (a full disk) ends the trace, not the run.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace halverin {

// One line of the trace for `bytes` at `when`, with its line end.
std::string TraceLine(std::chrono::system_clock::time_point when, char direction,
                      std::string_view bytes);

class LineTrace final {
 public:
  // Creates or empties the file; throws std::runtime_error naming it and the
  // system's reason when it cannot be opened for writing.
  explicit LineTrace(const std::string& path);
  ~LineTrace();
  LineTrace(const LineTrace&) = delete;
  LineTrace& operator=(const LineTrace&) = delete;

  void Sent(std::string_view bytes) { Add('>', bytes); }
  void Received(std::string_view bytes) { Add('<', bytes); }
  void Note(std::string_view text) { Add('#', text); }
  // Writes what is held, as far as the file takes it without waiting.
  void Flush();
  // Why the trace stopped ("PATH: No space left on device"); empty while it
  // goes on.
  const std::string& Trouble() const { return trouble_; }

  // What is held beyond this is left out, and the trace says how much.
  static constexpr std::size_t kHeldLimit = 4 << 20;

 private:
  void Add(char direction, std::string_view bytes);
  std::string path_;
  int fd_ = -1;
  std::string held_;
  std::size_t left_out_ = 0;
  std::string trouble_;
};

}  // namespace halverin
