// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed at a person's speed against the simulator paced both ways, the
// program's port with a real UART's output queue:
// - M, then A 1 4 . 2 5 Enter at 5, 7 and 10 keys a second, 20 runs each:
//   how many runs sent exactly "sm" and "FA00014250000" and showed 14.25 MHz;
// - how soon a dialog opens (its question on the prompt row) for F4 typed
//   150 ms after the port digit, and 100 ms after another key (I), with a
//   radio that answers at once and one that answers after 1.2 s;
// - one Up press on an idle line: key to the new frequency on the screen,
//   beside the line's own minimum for it;
// - M, then A14.25 Enter pasted 30 ms later: M to the new frequency on the
//   screen, beside the line's own minimum for both commands one after the
//   other (the S-meter bar stands only while the poll's answers come).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kCharacterMs = 11 * 1000.0 / 4800.0;
const std::string kF4 = "\x1bOS";

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

TerminalSession StartOn(const SimulatorRun& sim) {
  return TerminalSession({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 25, 80,
                         WithUartOutputQueue(sim.device()));
}

// The commands of the log other than the polls and the start-up's reads.
std::vector<std::string> KeyCommands(const std::string& log) {
  static const std::vector<std::string> kNotKeys{"FL", "PT", "SL", "SH", "IF", "if", "AI1"};
  std::vector<std::string> commands;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    if (!line.empty() && std::find(kNotKeys.begin(), kNotKeys.end(), line) == kNotKeys.end())
      commands.push_back(line);
  }
  return commands;
}

bool TypedFrequencyRun(int keys_per_second) {
  SimulatorRun sim({"--pace"});
  TerminalSession t = StartOn(sim);
  if (!ReachLiveDisplay(t)) return false;
  t.Pump(std::chrono::milliseconds(800));
  const auto period = std::chrono::nanoseconds(1'000'000'000 / keys_per_second);
  auto next = Clock::now();
  for (char key : std::string("MA14.25\r")) {
    t.Send(std::string(1, key));
    next += period;
    while (Clock::now() < next) t.Pump(std::chrono::milliseconds(1));
  }
  const bool shown = t.WaitForText(4, 48, " 14.250.00", std::chrono::seconds(5));
  t.Pump(std::chrono::milliseconds(300));
  const bool sent = KeyCommands(sim.Log()) == std::vector<std::string>{"sm", "FA00014250000"};
  t.Send("q");
  t.WaitForExit();
  return shown && sent;
}

// Milliseconds from F4 to its question; `before` is typed 100 ms ahead of it
// on the live display, or nothing: F4 then comes 150 ms after the port digit.
double DialogOpens(const std::vector<std::string>& sim_args, const std::string& before) {
  SimulatorRun sim(sim_args);
  TerminalSession t = StartOn(sim);
  if (!t.WaitForText(22, 3, " Which Comport")) return -1;
  if (before.empty()) {
    t.Send("1");
  } else {
    if (!ReachLiveDisplay(t)) return -1;
    t.Pump(std::chrono::milliseconds(3000));  // everything the start-up asked is answered
    t.Send(before);
  }
  const auto typed = Clock::now() + std::chrono::milliseconds(before.empty() ? 150 : 100);
  while (Clock::now() < typed) t.Pump(std::chrono::milliseconds(1));
  t.Send(kF4);
  const auto start = Clock::now();
  while (t.Text(13, 2, 5) != "MODE:" && MsSince(start) < 5000) t.Pump(std::chrono::milliseconds(1));
  const double ms = MsSince(start);
  t.Send("1");
  t.Pump(std::chrono::milliseconds(100));
  t.Send("q");
  t.WaitForExit();
  return ms;
}

double UpOnIdleLine() {
  SimulatorRun sim({"--pace"});
  TerminalSession t = StartOn(sim);
  if (!ReachLiveDisplay(t)) return -1;
  t.Pump(std::chrono::milliseconds(1500));
  std::vector<double> samples;
  for (int i = 0; i < 10; ++i) {
    const std::string before = t.Text(4, 48, 10);
    const auto start = Clock::now();
    t.Send("\x1b[A");
    while (t.Text(4, 48, 10) == before && MsSince(start) < 3000)
      t.Pump(std::chrono::milliseconds(1));
    samples.push_back(MsSince(start));
    t.Pump(std::chrono::milliseconds(600));
  }
  t.Send("q");
  t.WaitForExit();
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double PastedEntryAfterM() {
  SimulatorRun sim({"--pace"});
  TerminalSession t = StartOn(sim);
  if (!ReachLiveDisplay(t)) return -1;
  t.Pump(std::chrono::milliseconds(1500));
  std::vector<double> samples;
  for (const char* frequency : {"7.05", "14.25", "7.05", "14.25", "7.05"}) {
    const std::string shown = std::string(frequency) == "7.05" ? "  7.050.00" : " 14.250.00";
    const auto start = Clock::now();
    t.Send("M");
    while (MsSince(start) < 30) t.Pump(std::chrono::milliseconds(1));
    t.Send(std::string("A") + frequency + "\r");
    while (t.Text(4, 48, 10) != shown && MsSince(start) < 5000)
      t.Pump(std::chrono::milliseconds(1));
    samples.push_back(MsSince(start));
    t.Pump(std::chrono::milliseconds(600));
  }
  t.Send("q");
  t.WaitForExit();
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace

int main() {
  std::printf("Simulator paced both ways, the port with a 16550's output queue\n\n");
  std::printf("M, then A14.25 Enter: runs of 20 that sent exactly sm and FA00014250000\n");
  for (int rate : {5, 7, 10}) {
    int correct = 0;
    for (int run = 0; run < 20; ++run) correct += TypedFrequencyRun(rate) ? 1 : 0;
    std::printf("  %2d keys/s: %2d of 20\n", rate, correct);
  }
  // One poll's time: «FL;PT;SL; SH;IF;» out, its 62 answer characters back.
  const double poll_ms = (16 + 62) * kCharacterMs;
  std::printf("\nF4 to its question on the prompt row (one poll takes %.0f ms on the line)\n",
              poll_ms);
  const std::vector<std::string> paced{"--pace"}, slow{"--pace", "--reply-delay", "1200"};
  std::printf("  150 ms after the port digit, radio at once:    %6.0f ms\n",
              DialogOpens(paced, ""));
  std::printf("  100 ms after I, radio at once:                  %6.0f ms\n",
              DialogOpens(paced, "I"));
  std::printf("  150 ms after the port digit, radio after 1.2 s: %6.0f ms\n",
              DialogOpens(slow, ""));
  std::printf("  100 ms after I, radio after 1.2 s:              %6.0f ms\n",
              DialogOpens(slow, "I"));
  // Up on VFO A sends «fa00014195010;IF;» and the poll; the radio answers the
  // IF; after its 17th character with 38 characters.
  const double minimum_ms = (17 + 38) * kCharacterMs;
  std::printf(
      "\nOne Up on an idle line, key to screen: median %.0f ms (the line's minimum %.0f ms)\n",
      UpOnIdleLine(), minimum_ms);
  // The radio answers «sm;» after its 3rd character and the rest of the poll
  // back to back behind it (7 + 62 characters), then «FA00014250000;IF;»
  // goes (17) and its 38-character answer comes.
  const double entry_minimum_ms = (3 + 69 + 17 + 38) * kCharacterMs;
  const double entry_ms = PastedEntryAfterM();
  std::printf(
      "M, then A14.25 Enter pasted 30 ms later, M to screen: median %.0f ms (the line's "
      "minimum %.0f ms, %.2fx)\n",
      entry_ms, entry_minimum_ms, entry_ms / entry_minimum_ms);
  return 0;
}
