// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/read_until.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace halverin::test {
namespace {

using Clock = std::chrono::steady_clock;

// ReadUntil and ReadBytes share this loop, which gathers bytes until done holds, the byte limit is
// reached, the deadline passes, or read() reports the end or an error. All these endings return
// what has come so far, so the caller must check whether it is enough. The predicate is asked
// before the first read too, so one that accepts an empty string reads nothing.
std::string Read(int fd, const std::function<bool(const std::string&)>& done, std::size_t most,
                 const ReadBounds& bounds) {
  const Clock::time_point deadline = Clock::now() + bounds.deadline;
  std::vector<char> buffer(bounds.most_at_once);
  std::string got;
  while (!done(got) && got.size() < most) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd readable{fd, POLLIN, 0};
    // Sleeps at most 50 ms at a time. A timeout or a failed poll only goes round again, and the
    // deadline check above ends the loop.
    if (poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 50))) <= 0) continue;
    // Never asks for more than is still wanted: with a limit of 10 and 7 bytes read it asks for 3,
    // and the rest stays in the descriptor.
    const ssize_t n = read(fd, buffer.data(), std::min(buffer.size(), most - got.size()));
    if (n <= 0) break;
    got.append(buffer.data(), static_cast<std::size_t>(n));
    if (bounds.pause.count() > 0) std::this_thread::sleep_for(bounds.pause);
  }
  return got;
}

}  // namespace

std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& done,
                      const ReadBounds& bounds) {
  return Read(fd, done, std::numeric_limits<std::size_t>::max(), bounds);
}

std::string ReadBytes(int fd, std::size_t count, const ReadBounds& bounds) {
  return Read(
      fd, [count](const std::string& got) { return got.size() >= count; }, count, bounds);
}

}  // namespace halverin::test
