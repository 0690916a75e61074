// SPDX-License-Identifier: GPL-3.0-or-later
// A waiting program sleeps in poll(), also where a dead line or a hidden
// screen could make its wait return at once again and again. A loop that
// spins uses a whole CPU; the bound below is a small fraction of that.
#include <gtest/gtest.h>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

constexpr auto kWatch = 500ms;
constexpr double kMostCpu = 0.1;  // seconds in kWatch; spinning takes about 0.5

double CpuWhilePumping(TerminalSession& t) {
  const double before = CpuSeconds(t.pid());
  t.Pump(kWatch);
  return CpuSeconds(t.pid()) - before;
}

TEST(Idle, NothingSpinsWhileTheProgramWaits) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  EXPECT_LT(CpuWhilePumping(t), kMostCpu) << "at the main display";

  t.Resize(20, 60);
  ASSERT_TRUE(t.WaitForScreenText("Press Q or Ctrl-C to quit.")) << t.Screen();
  EXPECT_LT(CpuWhilePumping(t), kMostCpu) << "on a too small terminal";
  t.Resize(25, 80);
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();

  sim.Kill();  // the line hangs up
  ASSERT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << t.Screen();
  EXPECT_LT(CpuWhilePumping(t), kMostCpu) << "at the port dialog after the line hung up";
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 1);
}

}  // namespace
}  // namespace halverin::e2e
