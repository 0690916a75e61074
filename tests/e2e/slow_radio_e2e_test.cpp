// SPDX-License-Identifier: GPL-3.0-or-later
// A radio that takes its time to answer (a real one can take over a second)
// at the real line rate: a held Up at 10 presses a second steps once for
// every press, the dial never goes back, and no second poll goes while the
// radio still owes the first one's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

const std::string kUp = "\x1b[A";

class ASlowRadio : public testing::TestWithParam<const char*> {};

TEST_P(ASlowRadio, AHeldUpStepsOnceForEveryPressAndNeverBack) {
  const int delay_ms = std::stoi(GetParam());
  SimulatorRun sim({"--pace", "--reply-delay", GetParam()});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
  t.Send("1");
  ASSERT_TRUE(t.WaitForText(4, 48, " 14.195.00", std::chrono::milliseconds(3 * delay_ms + 5000)))
      << t.Screen();
  t.Pump(std::chrono::milliseconds(2 * delay_ms));
  const std::size_t before = sim.Log().size();
  constexpr int kPresses = 30;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPresses; ++i) {
    t.Send(kUp);
    t.Pump(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(t.WaitForText(4, 48, " 14.195.30", std::chrono::milliseconds(3 * delay_ms + 5000)))
      << t.Screen();
  t.Pump(std::chrono::milliseconds(delay_ms + 500));
  const auto took = std::chrono::steady_clock::now() - start;
  const std::string log = sim.Log().substr(before);
  std::vector<long> told;
  int polls = 0;
  for (const std::string& line : LogLines(log)) {
    if (line.size() == 13 && line.starts_with("FA")) told.push_back(std::stol(line.substr(2)));
    polls += line == "FL";
  }
  ASSERT_FALSE(told.empty()) << log;
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i], told[i - 1]) << log;
  EXPECT_EQ(told.back(), 14195000 + 10 * kPresses) << log;
  // One poll at a time: each takes the radio's reply time at least.
  const long most =
      std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / delay_ms + 1;
  EXPECT_LE(polls, most) << log;
}

INSTANTIATE_TEST_SUITE_P(ReplyTimes, ASlowRadio, testing::Values("900", "1200", "2000", "3000"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                           return std::string("ReplyIn") + param_info.param + "ms";
                         });

}  // namespace
}  // namespace halverin::e2e
