// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting must sleep: prints the CPU that the program uses while nothing
// happens, in the states where a silent or dead line could make a loop spin
// instead (and the simulator's meanwhile, to show the figure is the
// program's), then while it follows a dial turned fast.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;

static double Report(const char* what, double used, int seconds) {
  std::printf("%-54s %2d s: %.3f s of CPU = %.2f%% of one CPU\n", what, seconds, used,
              used * 100.0 / seconds);
  return used;
}

// CPU seconds `pid` uses while `session` pumps (or this one sleeps) for
// `seconds`, printed.
static double Measure(const char* what, pid_t pid, TerminalSession* session, int seconds) {
  const double before = CpuSeconds(pid);
  if (session)
    session->Pump(std::chrono::seconds(seconds));
  else
    sleep(static_cast<unsigned>(seconds));
  return Report(what, CpuSeconds(pid) - before, seconds);
}

static bool AtLiveDisplay(TerminalSession& t) {
  if (!t.WaitForText(22, 3, " Which Comport")) return false;
  t.Send("1");
  if (!t.WaitForText(4, 39, "VFO A")) return false;
  t.Pump(std::chrono::seconds(1));
  return true;
}

// The program at its main display with the radio silent, and the simulator
// meanwhile; then the program at the port dialog once the simulator is gone.
static double ProgramStates() {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  if (!AtLiveDisplay(t)) return 1;
  const double sim_before = CpuSeconds(sim.pid());
  double used = Measure("program idle at the main display", t.pid(), &t, 10);
  Report("simulator idle, meanwhile", CpuSeconds(sim.pid()) - sim_before, 10);
  sim.Kill();
  if (!t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) return 1;
  used += Measure("program at the port dialog, the simulator gone", t.pid(), &t, 5);
  t.Send("q");
  t.WaitForExit();
  return used;
}

// The program following the radio's automatic information while an
// operator turns the dial twenty times a second: each report is drawn, and
// nothing else may cost CPU between them.
static double ProgramFollowingTheDial() {
  SimulatorRun sim({"--operator", "0.05"});
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  if (!AtLiveDisplay(t)) return 1;
  const std::string before = t.Text(4, 48, 10);
  const double used =
      Measure("program following the dial turned 20 times a second", t.pid(), &t, 5);
  if (t.Text(4, 48, 10) == before) {
    std::printf("the display did not follow the dial\n");
    return 1;
  }
  t.Send("q");
  t.WaitForExit();
  return used;
}

int main() {
  const double idle = ProgramStates();
  const double following = ProgramFollowingTheDial();
  // Idle: nothing to speak of; following the dial: under a tenth of one CPU.
  return idle < 0.2 && following < 0.5 ? 0 : 1;
}
