// SPDX-License-Identifier: GPL-3.0-or-later
// The time --read-memories takes for all 100 channels, every one in use,
// against the simulator on its paced line, beside the least the line
// allows: each character is 11 bits at 4800 bit/s (start, 8 data, 2 stop),
// some 436 a second. The paced simulator takes the questions and sends the
// answers at that rate, so the least is both together, as on a real line.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;

namespace {

constexpr int kChannels = 100;
constexpr int kRuns = 3;
constexpr double kCharacterSeconds = 11.0 / 4800.0;
constexpr int kQuestionLength = 7;  // "mr0 nn;"
constexpr int kAnswerLength = 24;   // "MR0 nnfffffffffffmltnn ;"

std::string Digits(long value, int width) {
  std::string text = std::to_string(value);
  return std::string(width - text.size(), '0') + text;
}

// Every channel stored, with modes and tones that differ.
bool Load(const SimulatorRun& sim) {
  std::string commands;
  for (int n = 0; n < kChannels; ++n)
    commands += "MW0 " + Digits(n, 2) + Digits(1'800'000 + n * 250'000L, 11) +
                std::to_string(1 + n % 6) + "0" + std::to_string(n % 2) + Digits(1 + n % 38, 2) +
                " ;";
  const int fd = open(sim.device().c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return false;
  const bool written =
      write(fd, commands.data(), commands.size()) == static_cast<ssize_t>(commands.size());
  close(fd);
  // The paced simulator takes the 2,400 characters at the line rate: 5.5 s.
  return written && sim.WaitForLog("MW0 99", std::chrono::seconds(15));
}

}  // namespace

int main() {
  const SimulatorRun sim({"--pace"});
  if (!Load(sim)) {
    std::fprintf(stderr, "could not load the simulator's channels\n");
    return 1;
  }
  char dir_template[] = "/tmp/halverin-bench-readXXXXXX";
  const std::string dir = mkdtemp(dir_template);
  // The paced simulator takes the questions and sends the answers at the
  // line rate, as a real line does.
  const double both = kChannels * (kQuestionLength + kAnswerLength) * kCharacterSeconds;
  std::printf("least on the line (questions and answers): %.2f s\n", both);
  double best = 1e9, total = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::string command =
        "cd '" + dir +
        "' && '" HALVERIN_BINARY "' --read-memories bench.str --force --port 1=" + sim.device() +
        " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "the read failed\n");
      return 1;
    }
    std::printf("run %d: %.2f s = %.3f of the line's least\n", run + 1, seconds, seconds / both);
    best = std::min(best, seconds);
    total += seconds;
  }
  std::printf("best %.2f s, mean %.2f s\n", best, total / kRuns);
  std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
