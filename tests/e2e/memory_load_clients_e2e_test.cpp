// SPDX-License-Identifier: GPL-3.0-or-later
// A memory file loaded into the radio over a UART-like line while a network
// client keeps reading: every record's send waits for the line to take it,
// and the client's gets are still answered at once meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/memory_load_session.h"
#include "e2e/polling_client.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 40;

TEST(MemoryLoad, ClientsAreAnsweredWhileEachRecordWaitsForTheLine) {
  MemoryLoadSession session(kRecords, 14'000'000);
  SimulatorRun& sim = session.sim();
  const int port = session.port();
  TerminalSession& t = session.terminal();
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
  for (const PollingClient::RoundTrip& trip : client.Trips())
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
}

}  // namespace
}  // namespace halverin::e2e
