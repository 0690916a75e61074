// SPDX-License-Identifier: GPL-3.0-or-later
// The real simulator switched off and on (SIGUSR1) under the real program:
// the title bar says the radio is silent once it has answered nothing for
// the silence bound, and once it answers again the next key's send switches
// automatic information back on, so the display follows the operator's dial
// without a key. A slow radio is never taken for silent.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

// The number of times text stands in the simulator's command log.
int TimesLogged(const SimulatorRun& sim, const std::string& text) {
  const std::string log = sim.Log();
  int times = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
    ++times;
  return times;
}

TEST(RadioSilence, ASwitchedOffRadioIsShownAndFollowedAgainOnceSwitchedOn) {
  SimulatorRun sim({"--operator", "0.3"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  EXPECT_EQ(t.Text(12, 73, 8), "        ");
  ASSERT_EQ(TimesLogged(sim, "AI1\n"), 1);

  kill(sim.pid(), SIGUSR1);  // off
  t.Pump(200ms);
  t.Send("I");
  t.Pump(3s);
  EXPECT_EQ(t.Text(12, 73, 8), "        ") << "within the bound it may only be slow";
  ASSERT_TRUE(t.WaitForText(12, 73, "NO RADIO", 3s)) << t.Screen();
  // The port's device stands in front of it.
  const int device_col = 72 - static_cast<int>(sim.device().size());
  EXPECT_EQ(t.Text(12, device_col - 1, static_cast<int>(sim.device().size()) + 2),
            " " + sim.device() + " ")
      << t.Screen();

  kill(sim.pid(), SIGUSR1);  // on again, automatic information off
  t.Pump(200ms);
  t.Send("X");
  EXPECT_TRUE(t.WaitForText(12, 73, "        ", 3s)) << t.Screen();
  EXPECT_EQ(t.Text(12, 37, 44), std::string(44, ' ')) << "the device went with it\n" << t.Screen();
  t.Pump(500ms);
  EXPECT_EQ(TimesLogged(sim, "AI1\n"), 1) << "nothing sent between keys\n" << sim.Log();
  t.Send("Z");  // the next send switches it on
  for (int i = 0; i < 100 && TimesLogged(sim, "AI1\n") < 2; ++i) t.Pump(20ms);
  EXPECT_EQ(TimesLogged(sim, "AI1\n"), 2) << sim.Log();

  // The operator turns the dial every 0.3 s; no key is pressed.
  const std::string shown = t.Text(4, 48, 10);
  bool followed = false;
  for (int i = 0; i < 100 && !followed; ++i) {
    t.Pump(30ms);
    followed = t.Text(4, 48, 10) != shown;
  }
  EXPECT_TRUE(followed) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// A radio that takes over a second to answer every command: no "NO RADIO"
// after any key, "AI1;" only at start-up, and every key reaches it.
class SlowRadio : public testing::TestWithParam<const char*> {};

TEST_P(SlowRadio, IsNeverTakenForSilent) {
  SimulatorRun sim({"--pace", "--reply-delay", GetParam()});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  bool silent = false;
  const auto watch = [&](std::chrono::milliseconds how_long) {
    for (auto end = std::chrono::steady_clock::now() + how_long;
         std::chrono::steady_clock::now() < end;) {
      t.Pump(20ms);
      silent = silent || t.Text(12, 73, 8) == "NO RADIO";
    }
  };
  watch(3s);
  for (const char* key : {"I", "L", "X"}) {
    t.Send(key);
    watch(3500ms);
  }
  EXPECT_FALSE(silent) << t.Screen();
  EXPECT_EQ(TimesLogged(sim, "AI1\n"), 1) << sim.Log();
  for (const char* command : {"mx1\n", "lk0\n", "xt1\n"})
    EXPECT_EQ(TimesLogged(sim, command), 1) << command << sim.Log();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(PacedLine, SlowRadio, testing::Values("1200", "2000"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                           return std::string("ReplyDelay") + param_info.param;
                         });

}  // namespace
}  // namespace halverin::e2e
