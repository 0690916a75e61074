// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A network client that reads the frequency back to back on a thread of its
// own, timing each round trip, so a test or a benchmark can see how long the
// server made it wait while the program was busy with something else.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace halverin::e2e {

class PollingClient {
 public:
  using Clock = std::chrono::steady_clock;
  struct RoundTrip {
    Clock::time_point sent;
    std::chrono::microseconds took;
  };

  explicit PollingClient(int port);
  ~PollingClient();
  PollingClient(const PollingClient&) = delete;
  PollingClient& operator=(const PollingClient&) = delete;

  bool Connected() const { return fd_ >= 0; }
  void Stop();
  std::vector<RoundTrip> Trips();
  // A get went unanswered for 2 s, or the connection broke.
  bool Failed() const { return failed_; }

 private:
  void Run();

  int fd_;
  std::atomic<bool> stop_{false}, failed_{false};
  std::mutex mutex_;
  std::vector<RoundTrip> trips_;
  std::thread thread_;
};

}  // namespace halverin::e2e
