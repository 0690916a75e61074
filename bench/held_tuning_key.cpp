// SPDX-License-Identifier: GPL-3.0-or-later
// Holding the Up key: the terminal's auto-repeat at 10, 25 and 40 presses a
// second, five holds of 2 s to 2.22 s each, against the simulator at the real
// line rate both ways, once on the pty as it is and once with the port given
// a real UART's output queue, so that every send waits for the line. For each rate: the presses,
// the 10-Hz steps VFO A moved, the time from the last press to the last
// change of the display (least, median, most of the holds), and the most
// answer characters that waited in the radio for the line while the key was
// held and after.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"
#include "support/scratch_dir.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

namespace {

// Holds of 2 s and a little longer, so the last press falls at different
// points of the command the radio is answering when it comes.
constexpr int kHolds = 5;
constexpr auto kHeld = std::chrono::seconds(2);
constexpr auto kHoldLonger = std::chrono::milliseconds(55);
// The display counts as settled once it has not changed for this long.
constexpr auto kQuiet = std::chrono::milliseconds(2000);
constexpr auto kLongestSettle = std::chrono::seconds(30);

struct Figures {
  int presses = 0;
  long steps = 0;
  double last_press_to_display_ms = 0;
  long most_waiting = 0;
};

// Row 4's frequency text (" 14.250.00") as a count of 10 Hz.
long Count(const std::string& text) {
  long count = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') count = count * 10 + (c - '0');
  return count;
}

long long Ms(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// The most characters waiting in any stretch that ended after `from`.
long MostWaitingSince(const std::string& stats_path, Clock::time_point from) {
  std::ifstream in(stats_path);
  long long start = 0, end = 0;
  long most = 0, peak = 0;
  while (in >> start >> end >> most)
    if (end >= Ms(from)) peak = std::max(peak, most);
  return peak;
}

Figures HoldUp(int presses_per_second, bool uart_queue, std::chrono::milliseconds held) {
  const halverin::test::ScratchDir dir;
  const std::string stats = dir.Path("stats");
  SimulatorRun sim({"--pace", "--stats", stats});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 25, 80,
                    uart_queue ? WithUartOutputQueue(sim.device()) : std::function<void()>{});
  Figures f;
  if (!ReachLiveDisplay(t)) return f;
  t.Pump(std::chrono::milliseconds(1500));  // the start-up's polls are answered
  const long first = Count(t.Text(4, 48, 10));
  const auto period = std::chrono::nanoseconds(1'000'000'000 / presses_per_second);
  const auto start = Clock::now();
  auto last_press = start;
  auto last_change = start;
  std::string shown = t.Text(4, 48, 10);
  auto watch = [&] {
    t.Pump(std::chrono::milliseconds(1));
    const std::string now_shown = t.Text(4, 48, 10);
    if (now_shown != shown) {
      shown = now_shown;
      last_change = Clock::now();
    }
  };
  for (auto next = start; next < start + held; next += period) {
    while (Clock::now() < next) watch();
    t.Send("\x1b[A");
    last_press = Clock::now();
    ++f.presses;
  }
  while (Clock::now() < std::max(last_press, last_change) + kQuiet &&
         Clock::now() < last_press + kLongestSettle)
    watch();
  f.steps = Count(shown) - first;
  f.last_press_to_display_ms =
      std::chrono::duration<double, std::milli>(last_change - last_press).count();
  t.Send("q");
  t.WaitForExit();
  sim.Kill();
  f.most_waiting = MostWaitingSince(stats, start);
  std::remove(stats.c_str());
  return f;
}

}  // namespace

int main() {
  std::printf(
      "Up held against the simulator paced both ways, step 10 Hz, %d holds of 2 s to %.2f s\n",
      kHolds, std::chrono::duration<double>(kHeld + kHoldLonger * (kHolds - 1)).count());
  std::printf("%10s %8s %8s %8s %30s %9s\n", "port", "rate/s", "presses", "steps",
              "last press->display ms min/med/max", "most wait");
  for (bool uart_queue : {false, true}) {
    for (int rate : {10, 25, 40}) {
      Figures all;
      std::vector<double> settle;
      for (int i = 0; i < kHolds; ++i) {
        const Figures f = HoldUp(rate, uart_queue, kHeld + kHoldLonger * i);
        all.presses += f.presses;
        all.steps += f.steps;
        all.most_waiting = std::max(all.most_waiting, f.most_waiting);
        settle.push_back(f.last_press_to_display_ms);
      }
      std::sort(settle.begin(), settle.end());
      std::printf("%10s %8d %8d %8ld %12.0f / %5.0f / %5.0f %9ld\n",
                  uart_queue ? "uart queue" : "pty", rate, all.presses, all.steps, settle.front(),
                  settle[settle.size() / 2], settle.back(), all.most_waiting);
    }
  }
  return 0;
}
