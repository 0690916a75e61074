// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed at a person's speed against the simulator at the real line
// rate: every key reaches the radio as the command it stands for, in the
// order typed, also when it is typed while the radio still answers the key
// before it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

const std::string kF3 = "\x1bOR", kF7 = "\x1b[18~";

// The commands in the simulator's log, without the status polls, the
// start-up's and the recovery's reads: what the keys sent.
std::vector<std::string> KeyCommands(const std::string& log) {
  static const std::vector<std::string> kNotKeys{"FL", "PT", "SL", "SH", "IF", "if", "AI1"};
  std::vector<std::string> commands;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    line.erase(0, start);
    if (std::find(kNotKeys.begin(), kNotKeys.end(), line) == kNotKeys.end())
      commands.push_back(line);
  }
  return commands;
}

struct TypedCase {
  const char* name;
  std::vector<std::string> sim_args;
  std::vector<std::string> keys;  // as the terminal sends them
  int ms_between_keys;
  std::vector<std::string> commands;  // what reaches the radio, in order
  int row;                            // where the screen shows the result, if anywhere
  int col;
  std::string shown;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> kPaced{"--pace"};
const std::vector<std::string> kPacedSlowRadio{"--pace", "--reply-delay", "1200"};

class TypedKeys : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedKeys, EveryKeyReachesTheRadioInOrder) {
  const TypedCase& c = GetParam();
  SimulatorRun sim(c.sim_args);
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));  // the start-up's polls are answered
  for (const std::string& key : c.keys) {
    t.Send(key);
    t.Pump(std::chrono::milliseconds(c.ms_between_keys));
  }
  const auto expected_log = c.commands.back() + "\n";
  EXPECT_TRUE(sim.WaitForLog(expected_log, 10s)) << sim.Log();
  if (!c.shown.empty()) {
    EXPECT_TRUE(t.WaitForText(c.row, c.col, c.shown, 10s)) << t.Screen();
  }
  EXPECT_EQ(KeyCommands(sim.Log()), c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    PacedLine, TypedKeys,
    testing::Values(
        TypedCase{"EntryAfterM100ms",
                  kPaced,
                  Keys("MA14.25\r"),
                  100,
                  {"sm", "FA00014250000"},
                  4,
                  48,
                  " 14.250.00"},
        TypedCase{"EntryAfterM150ms",
                  kPaced,
                  Keys("MA14.25\r"),
                  150,
                  {"sm", "FA00014250000"},
                  4,
                  48,
                  " 14.250.00"},
        TypedCase{"EntryAfterM200ms",
                  kPaced,
                  Keys("MA14.25\r"),
                  200,
                  {"sm", "FA00014250000"},
                  4,
                  48,
                  " 14.250.00"},
        TypedCase{"EntryAfterMSlowRadio200ms",
                  kPacedSlowRadio,
                  Keys("MA14.25\r"),
                  200,
                  {"sm", "FA00014250000"},
                  4,
                  48,
                  " 14.250.00"},
        TypedCase{"EntryAfterMSlowRadio300ms",
                  kPacedSlowRadio,
                  Keys("MA14.25\r"),
                  300,
                  {"sm", "FA00014250000"},
                  4,
                  48,
                  " 14.250.00"},
        TypedCase{
            "FilterAfterM", kPaced, Keys("MF24"), 150, {"sm", "FL007009", "fl"}, 4, 31, " 500 "},
        TypedCase{"ChannelAfterM",
                  kPaced,
                  Keys("M") + std::vector<std::string>{kF3} + Keys("12"),
                  150,
                  {"sm", "mc 12", "fr2"},
                  6,
                  39,
                  "M.CH 12 -"},
        TypedCase{"ILX", kPaced, Keys("ILX"), 100, {"mx1", "lk0", "xt1"}, 0, 0, ""},
        TypedCase{"ILXWithoutPassband",
                  {"--pace", "--no-passband"},
                  Keys("ILX"),
                  100,
                  {"mx1", "lk0", "xt1"},
                  0,
                  0,
                  ""},
        TypedCase{"EntryAfterMWithoutPassband",
                  {"--pace", "--no-passband"},
                  Keys("MA14.25\r"),
                  100,
                  {"sm", "FA00014250000"},
                  4,
                  48,
                  " 14.250.00"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// The start-up's poll is answered FL first, before any "IF" answer: one
// "if;" asks for the state, and no second poll goes out while the first is
// answered, so nothing else queues in the radio before the first key.
TEST(TypedKeys, TheStartUpAsksOnceForTheStateAndPollsOnce) {
  SimulatorRun sim({"--pace"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));
  std::vector<std::string> lines;
  std::istringstream log(sim.Log());
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"AI1", "FL", "PT", "SL", "SH", "IF", "if"}))
      << sim.Log();
}

// Row 4's frequency text (" 14.250.00") as a count of 10 Hz.
long Count(const std::string& text) {
  long count = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') count = count * 10 + (c - '0');
  return count;
}

// A count of 10 Hz as row 4 shows it (" 14.250.00").
std::string Text(long count) {
  char text[64];
  std::snprintf(text, sizeof text, "%3ld.%03ld.%02ld", count / 100000, count / 100 % 1000,
                count % 100);
  return text;
}

struct HeldCase {
  const char* name;
  std::string key;
  int presses_per_second;
  int presses;
  bool uart_queue;  // the port's sends wait for a real UART's output queue
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldKey : public testing::TestWithParam<HeldCase> {};

const std::string kUp = "\x1b[A";

// The terminal's auto-repeat: every press moves the dial or the offset one
// step, also when the program's sends wait for the line as on a real UART.
TEST_P(HeldKey, EveryPressMovesOneStep) {
  const HeldCase& c = GetParam();
  SimulatorRun sim({"--pace"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()}, 25, 80,
                    c.uart_queue ? WithUartOutputQueue(sim.device()) : std::function<void()>{});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));
  const long first = Count(t.Text(4, 48, 10));
  const auto period = std::chrono::nanoseconds(1'000'000'000 / c.presses_per_second);
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < c.presses; ++i) {
    t.Send(c.key);
    next += period;
    while (std::chrono::steady_clock::now() < next) t.Pump(std::chrono::milliseconds(1));
  }
  if (c.key == kUp) {
    const std::string end = Text(first + c.presses);
    EXPECT_TRUE(t.WaitForText(4, 48, end, 10s)) << "from " << first << ": " << t.Screen();
  } else {
    const std::vector<std::string> all_up(c.presses, "ru");
    for (int i = 0; i < 200 && KeyCommands(sim.Log()).size() < all_up.size(); ++i)
      t.Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(KeyCommands(sim.Log()), all_up);
  }
}

INSTANTIATE_TEST_SUITE_P(PacedLine, HeldKey,
                         testing::Values(HeldCase{"F7At25", kF7, 25, 50, false},
                                         HeldCase{"F7At25UartQueue", kF7, 25, 50, true},
                                         HeldCase{"UpAt10UartQueue", kUp, 10, 20, true},
                                         HeldCase{"UpAt25UartQueue", kUp, 25, 50, true},
                                         HeldCase{"UpAt40UartQueue", kUp, 40, 80, true}),
                         [](const testing::TestParamInfo<HeldCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace halverin::e2e
