// SPDX-License-Identifier: GPL-3.0-or-later
// Gets from a network client while a memory file of 100 channels is loaded
// into the radio over a UART-like line (4800 bit/s, 16-byte FIFO) with the
// simulator paced: the round trips of "f" during the load (median, 99th
// percentile, worst), the load's time and the program's CPU time in it.
// Every record's send waits for the line; the gets should not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/memory_load_session.h"
#include "e2e/polling_client.h"
#include "e2e/terminal_session.h"

using namespace halverin::e2e;

namespace {

using Clock = std::chrono::steady_clock;
// Each run builds its own simulator, directory and session, so no state carries over from one to
// the next.
constexpr int kRuns = 3;

bool RunOnce() {
  MemoryLoadSession session(100, 7'000'000);
  SimulatorRun& sim = session.sim();
  TerminalSession& t = session.terminal();
  bool reached = ReachLiveDisplay(t);
  t.Pump(std::chrono::milliseconds(1500));
  t.Send("u");
  reached = reached && t.WaitForText(18, 28, "(1) Load Memory File");
  t.Send("1");
  reached = reached && t.WaitForScreenText("FILENAME");
  t.Send("band\r");
  reached = reached && t.WaitForScreenText("ACCEPT FILENAME");
  PollingClient client(session.port());
  if (!reached || !client.Connected()) {
    std::printf("did not reach the load\n");
    return false;
  }
  t.Pump(std::chrono::milliseconds(300));
  const double cpu_before = CpuSeconds(t.pid());
  t.Send("y");
  const auto began = Clock::now();
  const bool loaded = t.WaitForScreenText("PRESS ANY KEY TO RESUME", std::chrono::seconds(60));
  const auto ended = Clock::now();
  const double cpu = CpuSeconds(t.pid()) - cpu_before;
  client.Stop();
  const bool failed = client.Failed();
  const bool all_sent = sim.WaitForLog("MW0 99");
  std::vector<double> during;
  for (const PollingClient::RoundTrip& trip : client.Trips())
    if (trip.sent >= began && trip.sent + trip.took <= ended)
      during.push_back(std::chrono::duration<double, std::milli>(trip.took).count());
  std::sort(during.begin(), during.end());
  const double seconds = std::chrono::duration<double>(ended - began).count();
  if (!loaded || !all_sent || failed || during.empty()) {
    std::printf("load %s, last record %s, %s, %zu gets\n", loaded ? "ended" : "did not end",
                all_sent ? "sent" : "missing", failed ? "a get failed" : "no get failed",
                during.size());
    return false;
  }
  std::printf("load %.2f s (CPU %.2f s): %zu gets, median %.2f ms, 99th %.2f ms, worst %.2f ms\n",
              seconds, cpu, during.size(), during[during.size() / 2],
              during[std::min(during.size() - 1, during.size() * 99 / 100)], during.back());
  t.Send("x");
  return true;
}

}  // namespace

int main() {
  bool ok = true;
  // RunOnce() stands first so that an earlier failure doesn't skip the remaining runs.
  for (int run = 0; run < kRuns; ++run) ok = RunOnce() && ok;
  return ok ? 0 : 1;
}
