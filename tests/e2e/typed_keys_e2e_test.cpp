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
    [](const testing::TestParamInfo<TypedCase>& param_info) {
      return std::string(param_info.param.name);
    });

// The start-up's poll is answered FL first, before any "IF" answer: one
// "if;" asks for the state, then the poll goes again, once; nothing else
// queues in the radio before the first key.
TEST(TypedKeys, TheStartUpAsksOnceForTheStateAndPollsAgainOnce) {
  SimulatorRun sim({"--pace"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));
  std::vector<std::string> lines;
  std::istringstream log(sim.Log());
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"AI1", "FL", "PT", "SL", "SH", "IF", "if", "FL", "PT",
                                             "SL", "SH", "IF"}))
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
                         [](const testing::TestParamInfo<HeldCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// Keys typed behind a key that opens a dialog, a pause or the shell, at the
// real line rate: each is kept or thrown away by when it was typed, and the
// radio's log shows which reached it.
struct KeptCase {
  const char* name;
  std::vector<std::string> writes;  // each one write to the terminal
  int ms_between;
  std::vector<std::string> commands;  // what reaches the radio, in order
  int settle_ms;                      // then nothing more may come for so long
  int row;                            // where the screen shows the result, if anywhere
  int col;
  std::string shown;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeysKept : public testing::TestWithParam<KeptCase> {};

const std::string kUpKey = "\x1b[A", kF1 = "\x1bOP", kF4 = "\x1bOS", kAltT = "\x1bt";
const std::string kVfoBMarked = "\u25BA";  // the function marker on the VFO B row

TEST_P(KeysKept, AsWhenTheyWereTyped) {
  const KeptCase& c = GetParam();
  SimulatorRun sim({"--pace"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));
  for (const std::string& write : c.writes) {
    t.Send(write);
    t.Pump(std::chrono::milliseconds(c.ms_between));
  }
  EXPECT_TRUE(sim.WaitForLog(c.commands.back() + "\n", 10s)) << sim.Log();
  if (!c.shown.empty()) {
    EXPECT_TRUE(t.WaitForText(c.row, c.col, c.shown, 10s)) << t.Screen();
  }
  t.Pump(std::chrono::milliseconds(c.settle_ms));
  EXPECT_EQ(KeyCommands(sim.Log()), c.commands) << sim.Log();
}

INSTANTIATE_TEST_SUITE_P(
    PacedLine, KeysKept,
    testing::Values(
        // The answer typed right behind F1 or F4, while the radio still
        // answers the key before, is the dialog's.
        KeptCase{"UpF1Then2At10",
                 {kUpKey, kF1, "2"},
                 100,
                 {"fa00014195010", "fr1"},
                 500,
                 5,
                 37,
                 kVfoBMarked},
        KeptCase{"UpF1Then2At20",
                 {kUpKey, kF1, "2"},
                 50,
                 {"fa00014195010", "fr1"},
                 500,
                 5,
                 37,
                 kVfoBMarked},
        KeptCase{"MF4Then3At10", {"M", kF4, "3"}, 100, {"sm", "md3"}, 500, 4, 72, "CW   "},
        KeptCase{"MF4Then3At20", {"M", kF4, "3"}, 50, {"sm", "md3"}, 500, 4, 72, "CW   "},
        // Typed in one write with the dialog's keys, before its command left:
        // the I is not acted on.
        KeptCase{"ChannelDigitsAndIInOneWrite",
                 {kF3 + "12I"},
                 0,
                 {"mc 12", "fr2"},
                 1500,
                 6,
                 39,
                 "M.CH 12 -"},
        KeptCase{
            "EntryAndXInOneWrite", {"A7.1\rX"}, 0, {"FA00007100000"}, 1500, 4, 48, "  7.100.00"},
        // The date-and-time pause: a key typed behind Alt-T is not acted on.
        KeptCase{"AltTThenIAfter30ms", {"M", kAltT, "I"}, 30, {"sm", "\x14IF"}, 1500, 0, 0, ""},
        KeptCase{"AltTThenIAfter80ms", {"M", kAltT, "I"}, 80, {"sm", "\x14IF"}, 1500, 0, 0, ""},
        KeptCase{"AltTThenIAfter150ms", {"M", kAltT, "I"}, 150, {"sm", "\x14IF"}, 1500, 0, 0, ""}),
    [](const testing::TestParamInfo<KeptCase>& param_info) {
      return std::string(param_info.param.name);
    });

// The shell: a key typed behind Alt-S, before the shell took the terminal,
// goes neither to the shell nor to the radio after EXIT.
TEST(KeysKept, AKeyTypedBehindAltSIsNotActedOn) {
  setenv("SHELL", "/bin/sh", 1);
  SimulatorRun sim({"--pace"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));
  for (const std::string write : {"M", "\x1bs", "I"}) {
    t.Send(write);
    t.Pump(std::chrono::milliseconds(60));
  }
  ASSERT_TRUE(t.WaitForScreenText("Enter 'EXIT' to return to HALVERIN")) << t.Screen();
  t.Send("exit\r");
  ASSERT_TRUE(t.WaitForText(15, 2, "F1:  RCVE SOURCE")) << t.Screen();
  EXPECT_TRUE(sim.WaitForLog("\x1fIF\n", 10s)) << sim.Log();
  t.Pump(std::chrono::milliseconds(1500));
  EXPECT_EQ(KeyCommands(sim.Log()), (std::vector<std::string>{"sm", "\x1fIF"})) << sim.Log();
}

// The session log: a key typed behind Alt-V, before the log showed, does not
// end it; it waits for a key typed once it is there.
TEST(KeysKept, AKeyTypedBehindAltVDoesNotEndTheLog) {
  SimulatorRun sim({"--pace"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1500));
  for (const std::string write : {"M", "\x1bv", "I"}) {
    t.Send(write);
    t.Pump(std::chrono::milliseconds(60));
  }
  const std::string waits = "PRESS ANY KEY TO RETURN TO RADIO DISPLAY";
  ASSERT_TRUE(t.WaitForScreenText(waits)) << t.Screen();
  t.Pump(std::chrono::milliseconds(1000));
  EXPECT_TRUE(t.WaitForScreenText(waits, 1s)) << "still waiting\n" << t.Screen();
  t.Send("Z");
  ASSERT_TRUE(t.WaitForText(15, 2, "F1:  RCVE SOURCE")) << t.Screen();
  EXPECT_TRUE(sim.WaitForLog("/IF\n", 10s)) << sim.Log();
  t.Pump(std::chrono::milliseconds(1500));
  EXPECT_EQ(KeyCommands(sim.Log()), (std::vector<std::string>{"sm", "/IF"})) << sim.Log();
}

}  // namespace
}  // namespace halverin::e2e
