// The program idle at its main display (no key, radio silent) must sleep:
// prints the CPU it used over ten seconds.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;

static double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int main() {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  if (!t.WaitForText(22, 3, " Which Comport")) return 1;
  t.Send("1");
  if (!t.WaitForText(4, 39, "VFO A")) return 1;
  t.Pump(std::chrono::seconds(1));
  const double before = CpuSeconds(t.pid());
  t.Pump(std::chrono::seconds(10));
  const double used = CpuSeconds(t.pid()) - before;
  std::printf("idle over 10 s: %.3f s of CPU = %.2f%% of one CPU\n", used, used * 10.0);
  t.Send("q");
  t.WaitForExit();
  return used < 0.1 ? 0 : 1;
}
