// SPDX-License-Identifier: GPL-3.0-or-later
// Gets from a network client while a memory file of 100 channels is loaded
// into the radio over a UART-like line (4800 bit/s, 16-byte FIFO) with the
// simulator paced: the round trips of "f" during the load (median, 99th
// percentile, worst), the load's time and the program's CPU time in it.
// Every record's send waits for the line; the gets should not.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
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

using namespace halverin::e2e;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 3;

std::string MemoryFile() {
  std::string file;
  for (int slot = 0; slot < 100; ++slot) {
    char line[64];
    std::snprintf(line, sizeof line, "0, ,%02d,%011d,2,0,0,01, ,\r\n", slot,
                  7'000'000 + slot * 1000);
    file += line;
  }
  return file;
}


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

struct Trip {
  Clock::time_point sent;
  double ms;
};

bool RunOnce() {
  SimulatorRun sim({"--pace"});
  char name[] = "/tmp/halverin-bench-loadXXXXXX";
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
  bool reached = ReachLiveDisplay(t);
  t.Pump(std::chrono::milliseconds(1500));
  t.Send("u");
  reached = reached && t.WaitForText(18, 28, "(1) Load Memory File");
  t.Send("1");
  reached = reached && t.WaitForScreenText("FILENAME");
  t.Send("band\r");
  reached = reached && t.WaitForScreenText("ACCEPT FILENAME");
  const int fd = ConnectLoopback(port);
  if (!reached || fd < 0) {
    std::printf("did not reach the load\n");
    std::filesystem::remove_all(dir);
    return false;
  }
  std::atomic<bool> stop{false}, failed{false};
  std::mutex mutex;
  std::vector<Trip> trips;
  std::thread client([&] {
    while (!stop) {
      const auto sent = Clock::now();
      if (!GetFrequency(fd)) {
        failed = true;
        return;
      }
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
      {
        const std::lock_guard lock(mutex);
        trips.push_back({sent, ms});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  t.Pump(std::chrono::milliseconds(300));
  const double cpu_before = CpuSeconds(t.pid());
  t.Send("y");
  const auto began = Clock::now();
  const bool loaded = t.WaitForScreenText("PRESS ANY KEY TO RESUME", std::chrono::seconds(60));
  const auto ended = Clock::now();
  const double cpu = CpuSeconds(t.pid()) - cpu_before;
  stop = true;
  client.join();
  close(fd);
  const bool all_sent = sim.WaitForLog("MW0 99");
  std::vector<double> during;
  for (const Trip& trip : trips)
    if (trip.sent >= began &&
        trip.sent + std::chrono::duration<double, std::milli>(trip.ms) <= ended)
      during.push_back(trip.ms);
  std::sort(during.begin(), during.end());
  const double seconds = std::chrono::duration<double>(ended - began).count();
  if (!loaded || !all_sent || failed || during.empty()) {
    std::printf("load %s, last record %s, %s, %zu gets\n", loaded ? "ended" : "did not end",
                all_sent ? "sent" : "missing", failed ? "a get failed" : "no get failed",
                during.size());
    std::filesystem::remove_all(dir);
    return false;
  }
  std::printf("load %.2f s (CPU %.2f s): %zu gets, median %.2f ms, 99th %.2f ms, worst %.2f ms\n",
              seconds, cpu, during.size(), during[during.size() / 2],
              during[std::min(during.size() - 1, during.size() * 99 / 100)], during.back());
  t.Send("x");
  session.reset();
  std::filesystem::remove_all(dir);
  return true;
}

}  // namespace

int main() {
  bool ok = true;
  for (int run = 0; run < kRuns; ++run) ok = RunOnce() && ok;
  return ok ? 0 : 1;
}
