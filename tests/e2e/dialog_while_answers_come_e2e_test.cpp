// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog answered while a slow radio still owes the last poll's answers:
// its command reaches the radio at once, as it would right behind the last
// send, not a reply time later; the poll behind it waits for the one out, so
// the radio never owes two polls' answers, and the display shows the change.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

const std::string kUp = "\x1b[A", kF4 = "\x1bOS";

class ADialogOnASlowRadio : public testing::TestWithParam<int> {};

TEST_P(ADialogOnASlowRadio, SendsItsCommandAtOnce) {
  const int delay_ms = GetParam();
  SimulatorRun sim({"--pace", "--reply-delay", std::to_string(delay_ms)});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
  t.Send("1");
  ASSERT_TRUE(t.WaitForText(4, 48, " 14.195.00", milliseconds(3 * delay_ms + 5000))) << t.Screen();
  t.Pump(milliseconds(2 * delay_ms));
  const std::size_t before = sim.Log().size();
  // Up's poll goes out; the mode dialog is answered while it is answered.
  t.Send(kUp);
  t.Pump(milliseconds(150));
  t.Send(kF4);
  ASSERT_TRUE(t.WaitForText(13, 1, " MODE:", milliseconds(500))) << t.Screen();
  const auto typed = steady_clock::now();
  t.Send("3");
  bool on_radio = false;
  while (!on_radio && steady_clock::now() - typed < milliseconds(delay_ms / 2)) {
    t.Pump(milliseconds(5));
    on_radio = sim.Log().find("md3", before) != std::string::npos;
  }
  EXPECT_TRUE(on_radio) << "not on the radio within " << delay_ms / 2 << " ms:\n"
                        << sim.Log().substr(before);
  EXPECT_TRUE(t.WaitForText(4, 72, "CW", milliseconds(3 * delay_ms + 2000))) << t.Screen();
  t.Pump(milliseconds(delay_ms + 500));
  // Up's poll, then the poll behind the mode: one at a time, each a reply
  // time after the one before.
  int polls = 0;
  for (const std::string& line : LogLines(sim.Log().substr(before))) polls += line == "FL";
  EXPECT_EQ(polls, 2) << sim.Log().substr(before);
}

INSTANTIATE_TEST_SUITE_P(ReplyTimes, ADialogOnASlowRadio, testing::Values(1200, 3000),
                         [](const testing::TestParamInfo<int>& param_info) {
                           return "ReplyIn" + std::to_string(param_info.param) + "ms";
                         });

}  // namespace
}  // namespace halverin::e2e
