// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

// Runs the real program in a terminal session, mostly against a simulator on port 1, and judges it
// by the screen, the simulator's log and the exit status. The tests wait for a text on the screen
// before sending the key that answers it, since a key sent early could reach another screen. The
// simulator is declared before the terminal, so the program's session is destroyed first.
const std::string kF6 = "\x1b[17~";

// Gives the simulator's device to port 1, which is why callers answer the port question with "1".
TerminalSession StartOn(const SimulatorRun& sim, int rows = 25, int cols = 80) {
  return TerminalSession({HALVERIN_BINARY, "--port", "1=" + sim.device()}, rows, cols);
}

TEST(EndToEnd, IntroductionThenTheLiveDisplayOnceThePollIsAnswered) {
  SimulatorRun sim;
  TerminalSession t = StartOn(sim);
  ASSERT_TRUE(t.WaitForText(5, 27, " HALVERIN")) << t.Screen();
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport is your IF-232C connected to ?")) << t.Screen();
  // The question's 45 characters start at column 3 and end at column 47, so column 59 lies in the
  // digits after it.
  EXPECT_TRUE(t.Blinking(22, 59)) << "the port digits blink";
  t.Send("1");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  EXPECT_TRUE(t.WaitForText(12, 28, "HALVERIN"));
  EXPECT_TRUE(t.WaitForText(15, 2, "F1:  RCVE SOURCE"));
  EXPECT_TRUE(sim.WaitForLog("AI1\n")) << sim.Log();
}

TEST(EndToEnd, KeysReachTheRadio) {
  SimulatorRun sim;
  TerminalSession t = StartOn(sim);
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("1");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  t.Send(kF6);
  // The newlines on both sides demand a whole log line, so "rd" inside a longer entry does not
  // count.
  EXPECT_TRUE(sim.WaitForLog("\nrd\n")) << sim.Log();
  t.Send("z");
  EXPECT_TRUE(sim.WaitForLog("\nid\n")) << sim.Log();
}

TEST(EndToEnd, QuitLeavesAClearedScreenAndStatusZero) {
  SimulatorRun sim;
  TerminalSession t = StartOn(sim);
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("1");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
  EXPECT_EQ(t.Screen().find_first_not_of(" \n"), std::string::npos) << t.Screen();
}

TEST(EndToEnd, SimulatorEndedMidRunGivesThePortDialog) {
  SimulatorRun sim;
  TerminalSession t = StartOn(sim);
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("1");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  sim.Kill();
  ASSERT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << t.Screen();
  t.Send("Q");
  // Quitting from the port dialog ends with status 1, while q on the live display ends with 0.
  EXPECT_EQ(t.WaitForExit(), 1);
}

TEST(EndToEnd, MissingDeviceGivesThePortDialogAndContinueAsksAgain) {
  TerminalSession t({HALVERIN_BINARY, "--port", "2=/nonexistent/tty"});
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("2");
  ASSERT_TRUE(t.WaitForText(12, 3, " An I/O ERROR was detected")) << t.Screen();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
  // Failing a second time shows that the question still takes an answer after continuing.
  t.Send("2");
  ASSERT_TRUE(t.WaitForText(12, 3, " An I/O ERROR was detected")) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 1);
}

TEST(EndToEnd, SmallTerminalIsToldAndTheProgramShowsAfterResize) {
  SimulatorRun sim;
  TerminalSession t = StartOn(sim, 20, 60);
  ASSERT_TRUE(t.WaitForScreenText("Press Q or Ctrl-C to quit.")) << t.Screen();
  t.Resize(25, 80);
  // The new size must be set before this signal, or the program could measure 20 by 60 again.
  kill(t.pid(), SIGWINCH);
  EXPECT_TRUE(t.WaitForText(5, 27, " HALVERIN")) << t.Screen();
}

TEST(EndToEnd, TerminationSignalRestoresTheTerminal) {
  SimulatorRun sim;
  TerminalSession t = StartOn(sim);
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  kill(t.pid(), SIGTERM);
  const auto status = t.WaitForExit();
  // The status is an optional, so it must hold a value before it is dereferenced below.
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(t.Screen().find("HALVERIN"), std::string::npos) << "the alternate screen is gone";
}

int SimulatorsInSession(pid_t session) { return ProcessesInSession(session, "halverin-sim"); }

TEST(EndToEnd, SimulateModeRunsTheWholeProgramAndEndsTheSimulator) {
  TerminalSession t({HALVERIN_BINARY, "--simulate"});
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
  // The program's process id serves as the session id, so simulators of other runs are not
  // counted.
  const pid_t session = t.pid();
  EXPECT_EQ(SimulatorsInSession(session), 1);
  t.Send("3");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
  // The simulator may end slightly after the program: up to 100 waits of 20 ms allow it about two
  // seconds.
  for (int i = 0; i < 100 && SimulatorsInSession(session) > 0; ++i) usleep(20000);
  EXPECT_EQ(SimulatorsInSession(session), 0);
}

}  // namespace
}  // namespace halverin::e2e

namespace halverin::e2e {
namespace {

TEST(EndToEnd, AltSRunsARealShellAndExitBringsTheDisplayBack) {
  // Set before the session starts, so the program inherits it and the test does not depend on the
  // user's own shell.
  setenv("SHELL", "/bin/sh", 1);
  SimulatorRun sim;
  TerminalSession t = StartOn(sim);
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("1");
  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  t.Send("\x1bs");  // Alt-S
  ASSERT_TRUE(t.WaitForScreenText("Enter 'EXIT' to return to HALVERIN")) << t.Screen();
  // The echoed keystrokes contain no "hal42"; it appears only if a shell works out 6*7.
  t.Send("echo hal$((6*7))\r");
  ASSERT_TRUE(t.WaitForScreenText("hal42")) << t.Screen();
  t.Send("exit\r");
  ASSERT_TRUE(t.WaitForText(12, 28, "HALVERIN")) << t.Screen();
  EXPECT_TRUE(t.WaitForText(15, 2, "F1:  RCVE SOURCE"));
  // The labels alone could return without the radio, so the frequency is awaited as well.
  EXPECT_TRUE(WaitForVfoA(t)) << "the next poll fills the display again\n" << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

}  // namespace
}  // namespace halverin::e2e
