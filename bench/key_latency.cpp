// SPDX-License-Identifier: GPL-3.0-or-later
// Time from a key to the updated screen: the Up key tunes VFO A by 10 Hz and
// the new frequency must appear on row 4. Measured once with an instant
// radio (the program's own share, plus pty and terminal emulation) and once
// with the simulator taking and sending at the real line rate, beside the
// least that line allows for what the key actually sent. A round counts only
// when the radio received the frequency the screen then shows.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kCharacterMs = 11 * 1000.0 / 4800.0;  // start, 8 data, 2 stop bits
constexpr int kIfAnswerLength = 38;

struct Round {
  double ms = 0;
  double floor_ms = 0;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Row 4's frequency text (" 14.195.01") as the radio's 11-digit field.
std::string FieldOf(const std::string& shown) {
  std::string digits;
  for (char c : shown)
    if (c >= '0' && c <= '9') digits += c;
  return std::string(10 - std::min<std::size_t>(10, digits.size()), '0') + digits + "0";
}

// The commands the radio took for one key (its log, one a line, without the
// ";"): the frequency set must be the one shown, and the least is the
// characters up to the "IF;" behind it, then the 38 of that IF answer.
std::optional<double> FloorMs(const std::vector<std::string>& commands, const std::string& shown) {
  std::size_t characters = 0;
  bool set_seen = false;
  for (const std::string& command : commands) {
    characters += command.size() + 1;
    if (command.rfind("fa", 0) == 0 || command.rfind("FA", 0) == 0) {
      if (command.substr(2) != FieldOf(shown)) return std::nullopt;
      set_seen = true;
    } else if (set_seen && (command == "IF" || command == "if")) {
      return (characters + kIfAnswerLength) * kCharacterMs;
    }
  }
  return std::nullopt;
}

std::optional<Round> OneUp(TerminalSession& t, const SimulatorRun& sim) {
  const std::size_t logged = Lines(sim.Log()).size();
  const std::string before = t.Text(4, 48, 10);
  const auto start = Clock::now();
  t.Send("\x1b[A");
  while (t.Text(4, 48, 10) == before && Clock::now() - start < std::chrono::seconds(3))
    t.Pump(std::chrono::milliseconds(1));
  Round round{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0};
  t.Pump(std::chrono::milliseconds(600));  // let the rest of the poll arrive
  std::vector<std::string> commands = Lines(sim.Log());
  commands.erase(commands.begin(),
                 commands.begin() + static_cast<long>(std::min(logged, commands.size())));
  const std::optional<double> floor = FloorMs(commands, t.Text(4, 48, 10));
  if (!floor) return std::nullopt;
  round.floor_ms = *floor;
  return round;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Prints the median key-to-screen time of the rounds the radio confirmed,
// and beside it the median least of those rounds; false when none counted.
bool Measure(const char* what, const std::vector<std::string>& sim_args, int rounds,
             bool show_floor) {
  SimulatorRun sim(sim_args);
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  if (!t.WaitForText(22, 3, " Which Comport")) return false;
  t.Send("1");
  if (!t.WaitForText(4, 39, "VFO A")) return false;
  t.Pump(std::chrono::milliseconds(1500));
  std::vector<double> times, floors;
  for (int i = 0; i < rounds; ++i) {
    if (const std::optional<Round> round = OneUp(t, sim)) {
      times.push_back(round->ms);
      floors.push_back(round->floor_ms);
    }
  }
  t.Send("q");
  t.WaitForExit();
  std::printf("key to screen, %s: %zu of %d rounds confirmed on the radio, median %.2f ms", what,
              times.size(), rounds, Median(times));
  if (show_floor && !times.empty())
    std::printf(" (line's least %.1f ms, %.2f times it)", Median(floors),
                Median(times) / Median(floors));
  std::printf("\n");
  return !times.empty();
}

}  // namespace

int main() {
  const bool instant = Measure("instant radio", {}, 20, false);
  const bool paced = Measure("paced radio", {"--pace"}, 10, true);
  return instant && paced ? 0 : 1;
}
