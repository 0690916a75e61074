// SPDX-License-Identifier: GPL-3.0-or-later
// Time from a key to the updated screen: the Up key tunes VFO A by 10 Hz and
// the new frequency must appear on row 4. Measured once with an instant
// radio (the program's own share, plus pty and terminal emulation) and once
// with the simulator sending at the real line rate.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

static double MedianMs(const std::vector<std::string>& sim_args, int rounds) {
  SimulatorRun sim(sim_args);
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  if (!t.WaitForText(22, 3, " Which Comport")) return -1;
  t.Send("1");
  if (!t.WaitForText(4, 39, "VFO A")) return -1;
  t.Pump(std::chrono::milliseconds(1500));
  std::vector<double> samples;
  for (int i = 0; i < rounds; ++i) {
    const std::string before = t.Text(4, 48, 10);
    const auto start = Clock::now();
    t.Send("\x1b[A");
    while (t.Text(4, 48, 10) == before && Clock::now() - start < std::chrono::seconds(3))
      t.Pump(std::chrono::milliseconds(1));
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    t.Pump(std::chrono::milliseconds(600));  // let the rest of the poll arrive
  }
  t.Send("q");
  t.WaitForExit();
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

int main() {
  const double instant = MedianMs({}, 20);
  const double paced = MedianMs({"--pace"}, 10);
  // The first answer that shows the new frequency is one IF answer: 38
  // characters of 11 bits at 4800 bit/s.
  const double line_ms = 38 * 11 * 1000.0 / 4800.0;
  std::printf("key to screen, instant radio: median %.2f ms\n", instant);
  std::printf(
      "key to screen, paced radio:   median %.2f ms (one IF answer takes %.1f ms on the line)\n",
      paced, line_ms);
  return 0;
}
