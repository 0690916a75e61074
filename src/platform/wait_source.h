// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A source of work beside the keyboard and the radio (the network clients),
// served inside every sleep of the program: its descriptors join the one
// poll(), and its handler returns quickly.
#include <poll.h>

#include <chrono>
#include <optional>
#include <span>
#include <vector>

namespace halverin {

class WaitSource {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~WaitSource() = default;

  // Before each sleep: appends the descriptors to watch; may bring the
  // wake-up forward for a deadline of its own.
  virtual void AddPollEntries(std::vector<pollfd>& fds, std::optional<TimePoint>& deadline) = 0;
  // After the sleep, with the entries it appended and their revents.
  virtual void Serve(std::span<const pollfd> fds) = 0;
  // Whether requests for the radio are kept for the program now; refused
  // otherwise.
  virtual void TakeRequests(bool open) = 0;
  // A request waits for the caller.
  virtual bool HasRequest() const = 0;
};

}  // namespace halverin
