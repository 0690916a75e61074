// SPDX-License-Identifier: GPL-3.0-or-later
// Holding the Up key: the terminal's auto-repeat at 10, 25 and 40 presses a
// second, five holds of 2 s to 2.22 s each, against the simulator at the real
// line rate both ways, once on the pty as it is and once with the port given
// a real UART's output queue, so that every send waits for the line. For each rate: the presses,
// the 10-Hz steps VFO A moved, the time from the last press to the last
// change of the display (least, median, most of the holds), and the most
// answer characters that waited in the radio for the line while the key was
// held and after. A hold counts only when the last frequency the radio was
// told is the one shown. Its time stands beside the line's least: what was
// still owed on the line at the last press (the program's line trace), then
// the report asked behind the last frequency command; the worst ratio of
// the holds is printed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"
#include "line_timeline.h"
#include "support/scratch_dir.h"

using namespace halverin::e2e;
using halverin::bench::LineTimeline;
using halverin::bench::LocalDayMsNow;
using halverin::bench::RadioLogWatch;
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
constexpr double kCharacterMs = 11 * 1000.0 / 4800.0;  // start, 8 data, 2 stop bits
constexpr std::size_t kReportLength = 38;

struct Figures {
  int presses = 0;
  long steps = 0;
  double last_press_to_display_ms = 0;
  long most_waiting = 0;
  bool on_radio = false;  // the radio was last told the frequency shown
  double least_ms = 0;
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

// Row 4's frequency as the radio's command for VFO A.
std::string CommandFor(long count) {
  const std::string digits = std::to_string(count * 10);
  return "FA" + std::string(11 - std::min<std::size_t>(11, digits.size()), '0') + digits;
}

// The last frequency command the radio took for VFO A, upper case.
std::string LastFrequencyCommand(const std::string& log) {
  std::string last;
  for (const std::string& line : LogLines(log))
    if (line.size() == 13 && line.starts_with("FA")) last = line;
  return last;
}

// The least from the last press to the display: the answers still owed on
// the line then must have come, and the last frequency command must have
// reached the radio, before that command's report (38 characters) can.
std::optional<double> LeastMs(const LineTimeline& line, const std::string& command,
                              double pressed_at) {
  const auto pressed_ms = static_cast<long long>(pressed_at);
  const auto sent = line.SendOf(command, pressed_ms);
  if (!sent) return std::nullopt;
  const double out = static_cast<double>(command.size() + 1 + 3) * kCharacterMs;
  double owed = 0;
  if (const auto last = line.LastOwedArrival(pressed_ms, sent->write)) owed = *last - pressed_at;
  return std::max(out, owed) + static_cast<double>(kReportLength) * kCharacterMs;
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
  const std::string trace = dir.Path("line.trace");
  SimulatorRun sim({"--pace", "--stats", stats});
  RadioLogWatch radio_side(sim.log_path());
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device(), "--trace", trace}, 25, 80,
                    uart_queue ? WithUartOutputQueue(sim.device()) : std::function<void()>{});
  Figures f;
  if (!ReachLiveDisplay(t)) return f;
  t.Pump(std::chrono::milliseconds(1500));  // the start-up's polls are answered
  const long first = Count(t.Text(4, 48, 10));
  const auto period = std::chrono::nanoseconds(1'000'000'000 / presses_per_second);
  const auto start = Clock::now();
  auto last_press = start;
  auto last_change = start;
  double last_press_at = 0;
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
    last_press = Clock::now();
    last_press_at = LocalDayMsNow();
    t.Send("\x1b[A");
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
  const std::string told = LastFrequencyCommand(sim.Log());
  f.on_radio = told == CommandFor(Count(shown));
  LineTimeline line(trace);
  line.PlaceOnTheRadio(radio_side.Stop(), 0);
  const auto least = LeastMs(line, told, last_press_at);
  f.on_radio = f.on_radio && least;
  f.least_ms = least.value_or(0);
  return f;
}

}  // namespace

int main() {
  std::printf(
      "Up held against the simulator paced both ways, step 10 Hz, %d holds of 2 s to %.2f s\n",
      kHolds, std::chrono::duration<double>(kHeld + kHoldLonger * (kHolds - 1)).count());
  std::printf(
      "Holds count when the radio was last told the frequency shown; the least of a hold is what "
      "was owed on the line at the last press, then the last command's report\n");
  std::printf("%10s %6s %8s %6s %8s %24s %14s %9s\n", "port", "rate/s", "presses", "steps",
              "on radio", "last press->display ms", "least ms", "worst");
  std::printf("%10s %6s %8s %6s %8s %24s %14s %9s\n", "", "", "", "", "", "min / med / max",
              "min / max", "ratio");
  bool all_confirmed = true;
  for (bool uart_queue : {false, true}) {
    for (int rate : {10, 25, 40}) {
      Figures all;
      int confirmed = 0;
      std::vector<double> settle, least, ratio;
      for (int i = 0; i < kHolds; ++i) {
        const Figures f = HoldUp(rate, uart_queue, kHeld + kHoldLonger * i);
        all.presses += f.presses;
        all.steps += f.steps;
        all.most_waiting = std::max(all.most_waiting, f.most_waiting);
        if (!f.on_radio) continue;
        ++confirmed;
        settle.push_back(f.last_press_to_display_ms);
        least.push_back(f.least_ms);
        ratio.push_back(f.last_press_to_display_ms / f.least_ms);
      }
      all_confirmed = all_confirmed && confirmed == kHolds;
      if (settle.empty()) {
        std::printf("%10s %6d: no hold confirmed on the radio\n", uart_queue ? "uart queue" : "pty",
                    rate);
        continue;
      }
      std::sort(settle.begin(), settle.end());
      std::sort(least.begin(), least.end());
      std::printf("%10s %6d %8d %6ld %6d/%d %8.0f / %4.0f / %4.0f %6.0f / %4.0f %9.2f  %ld\n",
                  uart_queue ? "uart queue" : "pty", rate, all.presses, all.steps, confirmed,
                  kHolds, settle.front(), settle[settle.size() / 2], settle.back(), least.front(),
                  least.back(), *std::max_element(ratio.begin(), ratio.end()), all.most_waiting);
    }
  }
  std::printf("(last column: the most answer characters that waited in the radio)\n");
  return all_confirmed ? 0 : 1;
}
