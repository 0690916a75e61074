// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/line_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace halverin {

// Turns runs of bytes into timestamped, escaped text lines and collects them in memory until a
// flush writes them to the trace file. Sent, received and note text all pass through Add, which
// formats each run and appends it to held_. Flush then writes as much as the descriptor takes and
// keeps the rest for the next call. A failed write sets fd_ to -1, after which adding and flushing
// do nothing.
std::string TraceLine(std::chrono::system_clock::time_point when, char direction,
                      std::string_view bytes) {
  using namespace std::chrono;
  const std::time_t seconds = system_clock::to_time_t(when);
  const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d %c ", local.tm_hour, local.tm_min,
                local.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms), direction);
  std::string line = stamp;
  for (const char c : bytes) {
    // Unsigned, so that byte 0xFF prints as \xFF; a negative char would widen to more digits than
    // hex holds.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      line += "\\\\";
    } else if (u >= 0x20 && u < 0x7f) {
      line += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      line += hex;
    }
  }
  line += '\n';
  return line;
}

LineTrace::LineTrace(const std::string& path) : path_(path) {
  // Non-blocking: a FIFO or a terminal as the trace must not hold up the run.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0)
    throw std::runtime_error("cannot write the trace " + path + ": " + std::strerror(errno));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[64];
  std::strftime(date, sizeof date, "the serial line on %Y-%m-%d, local time %Z", &local);
  Note(date);
}

LineTrace::~LineTrace() {
  Flush();
  if (fd_ >= 0) close(fd_);
}

void LineTrace::Add(char direction, std::string_view bytes) {
  if (fd_ < 0 || bytes.empty()) return;
  std::string line = TraceLine(std::chrono::system_clock::now(), direction, bytes);
  // A run is held whole or dropped whole; left_out_ counts its raw bytes, not their escaped
  // length.
  if (held_.size() + line.size() > kHeldLimit) {
    left_out_ += bytes.size();
    return;
  }
  // The gap is noted just before the first run that fits again, so it stands where the bytes are
  // missing.
  if (left_out_ > 0) {
    held_ += TraceLine(std::chrono::system_clock::now(), '#',
                       std::to_string(left_out_) + " bytes left out: the trace fell behind");
    left_out_ = 0;
  }
  held_ += line;
}

void LineTrace::Flush() {
  std::size_t done = 0;
  while (fd_ >= 0 && done < held_.size()) {
    const ssize_t n = write(fd_, held_.data() + done, held_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;  // the rest at the next sleep
    } else {
      // A write returning 0 sets no errno, hence EIO. The text is built before close(), which may
      // change errno.
      trouble_ = path_ + ": " + std::strerror(n < 0 ? errno : EIO);
      close(fd_);
      fd_ = -1;
      held_.clear();
      return;
    }
  }
  // After a partial write the unwritten tail stays, so the next flush resumes at the exact byte.
  held_.erase(0, done);
}

}  // namespace halverin
