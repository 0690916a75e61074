// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting must sleep: prints the CPU that the program and the simulator use
// while nothing happens, in the states where a dead or full line could make
// a loop spin instead.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;

static double Report(const char* what, double used, int seconds) {
  std::printf("%-50s %2d s: %.3f s of CPU = %.2f%% of one CPU\n", what, seconds, used,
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
  used += Report("simulator idle, meanwhile", CpuSeconds(sim.pid()) - sim_before, 10);
  sim.Kill();
  if (!t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) return 1;
  used += Measure("program at the port dialog, the simulator gone", t.pid(), &t, 5);
  t.Send("q");
  t.WaitForExit();
  return used;
}

// The simulator with answers that nobody reads filling its line, and an
// operator turning the dial twenty times a second.
static double SimulatorWithAFullLine() {
  SimulatorRun sim({"--operator", "0.05"});
  const int line = open(sim.device().c_str(), O_RDWR | O_NOCTTY);
  std::string flood = "AI1;";
  for (int i = 0; i < 5000; ++i) flood += "IF;";
  if (line < 0 || write(line, flood.data(), flood.size()) != static_cast<ssize_t>(flood.size()))
    return 1;
  close(line);
  sleep(1);
  return Measure("simulator, line full, operator every 0.05 s", sim.pid(), nullptr, 5);
}

int main() {
  const double used = ProgramStates() + SimulatorWithAFullLine();
  return used < 0.2 ? 0 : 1;
}
