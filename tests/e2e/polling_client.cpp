// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/polling_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "e2e/free_port.h"

namespace halverin::e2e {
namespace {

// One "f" and its reply line; false when none came within 2 s.
bool GetFrequency(int fd) {
  // With MSG_NOSIGNAL a connection the server has closed makes send fail here, instead of ending
  // the test process with SIGPIPE.
  if (send(fd, "f\n", 2, MSG_NOSIGNAL) != 2) return false;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return false;
    char c = 0;
    // One byte at a time, so nothing after the newline is consumed; recv gives 0 when the server
    // closes, which fails like an error.
    if (recv(fd, &c, 1, 0) != 1) return false;
    if (c == '\n') return true;
  }
}

}  // namespace

PollingClient::PollingClient(int port) : fd_(ConnectLoopback(port)) {
  if (fd_ >= 0) thread_ = std::thread([this] { Run(); });
}

PollingClient::~PollingClient() {
  // The thread is joined before the descriptor is closed, so Run() cannot use a closed or reused
  // one.
  Stop();
  if (fd_ >= 0) close(fd_);
}

void PollingClient::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<PollingClient::RoundTrip> PollingClient::Trips() {
  const std::lock_guard lock(mutex_);
  return trips_;
}

void PollingClient::Run() {
  while (!stop_) {
    const auto sent = Clock::now();
    if (!GetFrequency(fd_)) {
      failed_ = true;
      return;
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
    {
      // Held only for the append, so Trips() does not wait for a reply still under way.
      const std::lock_guard lock(mutex_);
      trips_.push_back({sent, took});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace halverin::e2e
