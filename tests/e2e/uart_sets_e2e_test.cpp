// SPDX-License-Identifier: GPL-3.0-or-later
// On a port with a real UART's output queue every send waits for the line to
// take it. A client's set that comes while a key's pass is being sent so is
// held for the program's next wait, as on a line that takes sends at once,
// not refused: sets one after the other while Up is held are each granted
// and each reach the radio.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "e2e/free_port.h"
#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

// One request and its one-line reply (empty when none came within 3 s).
std::string Ask(int fd, const std::string& request) {
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) return "";
  std::string reply;
  while (reply.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 3000) <= 0) return "";
    char buffer[64];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return "";
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  return reply;
}

bool LoggedSince(const SimulatorRun& sim, std::size_t from, const std::string& command) {
  const std::string log = sim.Log();
  for (const std::string& line : LogLines(log.substr(std::min(from, log.size()))))
    if (line == command) return true;
  return false;
}

TEST(SetsOnAUartQueue, ASetThatComesWhileAKeysPassWaitsForTheLineIsCarriedOut) {
  SimulatorRun sim({"--pace"});
  const int port = FreePort();
  TerminalSession t(
      {HALVERIN_BINARY, "--port", "1=" + sim.device(), "--rigctld", std::to_string(port)}, 25, 80,
      WithUartOutputQueue(sim.device()));
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(1500ms);
  const int fd = ConnectLoopback(port);
  ASSERT_GE(fd, 0);
  constexpr int kSets = 10;
  std::vector<std::string> replies;
  std::vector<std::size_t> logged_before;
  std::atomic<bool> done{false};
  std::thread client([&] {
    for (int i = 0; i < kSets; ++i) {
      logged_before.push_back(sim.Log().size());
      replies.push_back(Ask(fd, "F " + std::to_string(7'000'000 + i * 100'000) + "\n"));
    }
    done = true;
  });
  // Held at 20 presses a second: a pass is on its way out most of the time.
  while (!done) {
    t.Send("\x1b[A");
    t.Pump(50ms);
  }
  client.join();
  t.Pump(1000ms);
  for (int i = 0; i < kSets; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(replies[i], "RPRT 0\n");
    EXPECT_TRUE(LoggedSince(sim, logged_before[i], "FA0000" + std::to_string(70 + i) + "00000"))
        << sim.Log().substr(logged_before[i]);
  }
  close(fd);
  t.Send("q");
  t.WaitForExit();
}

}  // namespace
}  // namespace halverin::e2e
