// SPDX-License-Identifier: GPL-3.0-or-later
// A memory file loaded into the radio over a UART-like line while a network
// client keeps reading: every record's send waits for the line to take it,
// and the client's gets are still answered at once meanwhile.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/free_port.h"
#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 40;

// Channels 00-39 filled, the rest of the file's 100 slots empty.
std::string MemoryFile() {
  std::string file;
  for (int slot = 0; slot < 100; ++slot) {
    if (slot >= kRecords) {
      file += ", ,,,,,,, ,\r\n";
      continue;
    }
    char line[64];
    std::snprintf(line, sizeof line, "0, ,%02d,%011d,2,0,0,01, ,\r\n", slot,
                  14'000'000 + slot * 1000);
    file += line;
  }
  return file;
}

int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
    close(fd);
    return -1;
  }
  const int yes = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return fd;
}

// One "f" and its reply line; false when none came within 2 s.
bool GetFrequency(int fd) {
  if (send(fd, "f\n", 2, MSG_NOSIGNAL) != 2) return false;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return false;
    char c = 0;
    if (recv(fd, &c, 1, 0) != 1) return false;
    if (c == '\n') return true;
  }
}

struct RoundTrip {
  Clock::time_point sent;
  std::chrono::microseconds took;
};

// Reads the frequency back to back on its own thread until stopped.
class PollingClient {
 public:
  explicit PollingClient(int port) : fd_(Connect(port)) {
    if (fd_ >= 0) thread_ = std::thread([this] { Run(); });
  }
  ~PollingClient() {
    Stop();
    if (fd_ >= 0) close(fd_);
  }
  bool Connected() const { return fd_ >= 0; }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::vector<RoundTrip> Trips() {
    const std::lock_guard lock(mutex_);
    return trips_;
  }
  bool Failed() const { return failed_; }

 private:
  void Run() {
    while (!stop_) {
      const auto sent = Clock::now();
      if (!GetFrequency(fd_)) {
        failed_ = true;
        return;
      }
      const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
      {
        const std::lock_guard lock(mutex_);
        trips_.push_back({sent, took});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  int fd_;
  std::atomic<bool> stop_{false}, failed_{false};
  std::mutex mutex_;
  std::vector<RoundTrip> trips_;
  std::thread thread_;
};

TEST(MemoryLoad, ClientsAreAnsweredWhileEachRecordWaitsForTheLine) {
  SimulatorRun sim({"--pace"});
  char name[] = "/tmp/halverin-e2e-loadXXXXXX";
  const std::filesystem::path dir = mkdtemp(name);
  std::ofstream(dir / "band.str", std::ios::binary) << MemoryFile();
  const int port = FreePort();
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  auto session = std::make_unique<TerminalSession>(
      std::vector<std::string>{HALVERIN_BINARY, "--port", "1=" + sim.device(), "--rigctld",
                               std::to_string(port)},
      25, 80, WithUartOutputQueue(sim.device()));
  std::filesystem::current_path(previous);
  TerminalSession& t = *session;
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));  // the start-up's polls are answered

  t.Send("u");
  ASSERT_TRUE(t.WaitForText(18, 28, "(1) Load Memory File")) << t.Screen();
  t.Send("1");
  ASSERT_TRUE(t.WaitForScreenText("FILENAME")) << t.Screen();
  t.Send("band\r");
  ASSERT_TRUE(t.WaitForScreenText("ACCEPT FILENAME")) << t.Screen();

  PollingClient client(port);
  ASSERT_TRUE(client.Connected());
  t.Pump(std::chrono::milliseconds(300));
  const double cpu_before = CpuSeconds(t.pid());
  t.Send("y");
  const auto load_began = Clock::now();
  ASSERT_TRUE(t.WaitForScreenText("PRESS ANY KEY TO RESUME", 30s)) << t.Screen();
  const auto load_ended = Clock::now();
  const double cpu_used = CpuSeconds(t.pid()) - cpu_before;
  client.Stop();
  EXPECT_FALSE(client.Failed());

  char last[16];
  std::snprintf(last, sizeof last, "MW0 %02d", kRecords - 1);
  EXPECT_TRUE(sim.WaitForLog(last)) << sim.Log();

  // The load takes seconds on the line: many gets fall inside it.
  std::vector<std::chrono::microseconds> took;
  for (const RoundTrip& trip : client.Trips())
    if (trip.sent >= load_began && trip.sent + trip.took <= load_ended) took.push_back(trip.took);
  std::sort(took.begin(), took.end());
  const int during = static_cast<int>(took.size());
  const std::chrono::microseconds worst = took.empty() ? 0us : took.back();
  EXPECT_GE(during, kRecords) << "load of " << (load_ended - load_began) / 1ms << " ms";
  // A record's send waits tens of milliseconds for the line; a get must not.
  EXPECT_LT(worst, 30ms) << during << " gets during a load of " << (load_ended - load_began) / 1ms
                         << " ms";
  RecordProperty("gets_during_load", during);
  RecordProperty("worst_get_us", static_cast<int>(worst.count()));
  RecordProperty("median_get_us",
                 took.empty() ? 0 : static_cast<int>(took[took.size() / 2].count()));
  RecordProperty("load_ms", static_cast<int>((load_ended - load_began) / 1ms));
  RecordProperty("load_cpu_ms", static_cast<int>(cpu_used * 1000));
  // Waiting for the line sleeps: the program's own time is a small part of it.
  EXPECT_LT(cpu_used, 0.5 * std::chrono::duration<double>(load_ended - load_began).count());

  t.Send("x");
  session.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace halverin::e2e
