// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed at a person's speed against the simulator paced both ways, the
// program's port with a real UART's output queue:
// - M, then A 1 4 . 2 5 Enter at 5, 7 and 10 keys a second, 20 runs each:
//   how many runs sent exactly "sm" and "FA00014250000" and showed 14.25 MHz;
// - how soon a dialog opens (its question on the prompt row) for F4 typed
//   150 ms after the port digit, and 100 ms after another key (I), with a
//   radio that answers at once and one that answers after 1.2 s: the
//   question needs nothing from the line, and a run counts only when the
//   mode chosen in it then reached the radio;
// - M, then A14.25 Enter pasted 30 ms later: M to the new frequency on the
//   screen, beside the line's least for the commands the radio took, counted
//   from their lengths and their answers' (the S-meter bar stands only while
//   the poll's answers come); a run counts only when the radio took the
//   frequency shown.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

// Whether the radio takes `command` (upper case) within the deadline.
bool RadioTakes(const SimulatorRun& sim, const std::string& command,
                std::chrono::milliseconds deadline) {
  const auto start = Clock::now();
  for (;;) {
    const std::vector<std::string> lines = LogLines(sim.Log());
    if (std::find(lines.begin(), lines.end(), command) != lines.end()) return true;
    if (Clock::now() - start > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Milliseconds from F4 to its question; `before` is typed 100 ms ahead of it
// on the live display, or nothing: F4 then comes 150 ms after the port digit.
// -1 when the question did not show or the mode chosen (LSB) did not reach
// the radio.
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
  const bool shown = t.Text(13, 2, 5) == "MODE:";
  t.Send("1");
  const bool reached = RadioTakes(sim, "MD1", std::chrono::seconds(10));
  t.Send("q");
  t.WaitForExit(std::chrono::seconds(10));
  return shown && reached ? ms : -1;
}

// The characters of the answers the radio gives to the commands read here.
std::optional<std::size_t> AnswerLength(const std::string& command) {
  static const std::vector<std::pair<std::string, std::size_t>> kAnswers{
      {"SM", 7}, {"FL", 9}, {"PT", 5}, {"SL", 5}, {"SH", 5}, {"IF", 38}};
  for (const auto& [name, length] : kAnswers)
    if (command == name) return length;
  return std::nullopt;
}

// The line's least for M and the entry, from the commands the radio took
// (upper case, in order) since M: the first command out, the answers of
// everything before the frequency command back to back behind it, then that
// command with its "IF;" out and the 38 characters of its report back.
// Nothing when the radio did not take `frequency` or took a command whose
// answer is not known here.
std::optional<double> EntryLeastMs(const std::vector<std::string>& commands,
                                   const std::string& frequency) {
  if (commands.empty()) return std::nullopt;
  std::size_t characters = commands.front().size() + 1;
  for (const std::string& command : commands) {
    if (command == frequency) return (characters + command.size() + 1 + 3 + 38) * kCharacterMs;
    const auto answer = AnswerLength(command);
    if (!answer) return std::nullopt;
    characters += *answer;
  }
  return std::nullopt;
}

struct Entries {
  std::vector<double> ms, least_ms;
};

Entries PastedEntryAfterM() {
  SimulatorRun sim({"--pace"});
  TerminalSession t = StartOn(sim);
  Entries runs;
  if (!ReachLiveDisplay(t)) return runs;
  t.Pump(std::chrono::milliseconds(1500));
  for (const char* frequency : {"7.05", "14.25", "7.05", "14.25", "7.05"}) {
    const bool forty = std::string(frequency) == "7.05";
    const std::string shown = forty ? "  7.050.00" : " 14.250.00";
    const std::size_t logged = LogLines(sim.Log()).size();
    const auto start = Clock::now();
    t.Send("M");
    while (MsSince(start) < 30) t.Pump(std::chrono::milliseconds(1));
    t.Send(std::string("A") + frequency + "\r");
    while (t.Text(4, 48, 10) != shown && MsSince(start) < 5000)
      t.Pump(std::chrono::milliseconds(1));
    const double ms = MsSince(start);
    t.Pump(std::chrono::milliseconds(600));
    std::vector<std::string> commands = LogLines(sim.Log());
    commands.erase(commands.begin(),
                   commands.begin() + static_cast<long>(std::min(logged, commands.size())));
    const auto least = EntryLeastMs(commands, forty ? "FA00007050000" : "FA00014250000");
    if (t.Text(4, 48, 10) != shown || !least) continue;
    runs.ms.push_back(ms);
    runs.least_ms.push_back(*least);
  }
  t.Send("q");
  t.WaitForExit();
  return runs;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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
  // The question needs no answer from the radio; a poll («FL;PT;SL; SH;IF;»
  // out, its 62 answer characters back) is what it no longer waits for.
  const double poll_ms = (16 + 62) * kCharacterMs;
  std::printf(
      "\nF4 to its question on the prompt row (needs nothing from the line, where one poll "
      "takes %.0f ms), the mode chosen checked on the radio\n",
      poll_ms);
  const std::vector<std::string> paced{"--pace"}, slow{"--pace", "--reply-delay", "1200"};
  bool confirmed = true;
  const auto dialog = [&](const char* what, const std::vector<std::string>& sim_args,
                          const std::string& before) {
    const double ms = DialogOpens(sim_args, before);
    confirmed = confirmed && ms >= 0;
    if (ms < 0)
      std::printf("  %-48s not confirmed on the radio\n", what);
    else
      std::printf("  %-48s %6.0f ms\n", what, ms);
  };
  dialog("150 ms after the port digit, radio at once:", paced, "");
  dialog("100 ms after I, radio at once:", paced, "I");
  dialog("150 ms after the port digit, radio after 1.2 s:", slow, "");
  dialog("100 ms after I, radio after 1.2 s:", slow, "I");
  const Entries entries = PastedEntryAfterM();
  std::printf(
      "\nM, then A14.25 Enter pasted 30 ms later, M to screen: %zu of 5 runs confirmed on the "
      "radio, median %.0f ms (the line's least %.0f ms, %.2fx)\n",
      entries.ms.size(), Median(entries.ms), Median(entries.least_ms),
      Median(entries.ms) / Median(entries.least_ms));
  return confirmed && !entries.ms.empty() ? 0 : 1;
}
