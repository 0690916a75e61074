// SPDX-License-Identifier: GPL-3.0-or-later
// The time --read-memories takes for all 100 channels, every one in use,
// against the simulator on its paced line, beside the least the line allows
// for one question at a time: each character is 11 bits at 4800 bit/s
// (start, 8 data, 2 stop), some 436 a second, and the paced simulator takes
// the questions and sends the answers at that rate, as a real line does. The
// least is counted from the questions the radio took in the run, each with
// the 24 characters of its answer; a run counts only when the file it wrote
// holds every channel as the radio held it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

long FrequencyOf(int n) { return 1'800'000 + n * 250'000L; }
std::string ModeOf(int n) { return std::to_string(1 + n % 6); }
std::string ToneOnOf(int n) { return std::to_string(n % 2); }
std::string ToneOf(int n) { return Digits(1 + n % 38, 2); }

// Every channel stored, with modes and tones that differ.
bool Load(const SimulatorRun& sim) {
  std::string commands;
  for (int n = 0; n < kChannels; ++n)
    commands += "MW0 " + Digits(n, 2) + Digits(FrequencyOf(n), 11) + ModeOf(n) + "0" + ToneOnOf(n) +
                ToneOf(n) + " ;";
  const int fd = open(sim.device().c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return false;
  const bool written =
      write(fd, commands.data(), commands.size()) == static_cast<ssize_t>(commands.size());
  close(fd);
  // The paced simulator takes the 2,400 characters at the line rate: 5.5 s.
  return written && sim.WaitForLog("MW0 99", std::chrono::seconds(15));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The file's records, in channel order, as the radio held them: channel,
// frequency, mode, lockout, tone on, tone.
bool FileHoldsTheChannels(const std::string& path) {
  const std::vector<std::string> lines = Lines([&] {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }());
  if (lines.size() != kChannels) return false;
  for (int n = 0; n < kChannels; ++n) {
    const std::string record = "0, ," + Digits(n, 2) + "," + Digits(FrequencyOf(n), 11) + "," +
                               ModeOf(n) + ",0," + ToneOnOf(n) + "," + ToneOf(n) + ",";
    if (lines[n].rfind(record, 0) != 0) return false;
  }
  return true;
}

// The least for the questions logged from `from` on, one at a time: each
// question's characters and its ";", then its answer.
double LeastSeconds(const std::vector<std::string>& log, std::size_t from) {
  std::size_t characters = 0;
  for (std::size_t i = from; i < log.size(); ++i)
    if (log[i].rfind("mr", 0) == 0) characters += log[i].size() + 1 + kAnswerLength;
  return static_cast<double>(characters) * kCharacterSeconds;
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
  std::printf(
      "least on the line for one question at a time: %.2f s (%d questions of %d and "
      "answers of %d characters)\n",
      kChannels * (kQuestionLength + kAnswerLength) * kCharacterSeconds, kChannels, kQuestionLength,
      kAnswerLength);
  double best = 1e9, total = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::size_t logged = Lines(sim.Log()).size();
    const std::string command =
        "cd '" + dir +
        "' && '" HALVERIN_BINARY "' --read-memories bench.str --force --port 1=" + sim.device() +
        " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !FileHoldsTheChannels(dir + "/bench.str")) {
      std::fprintf(stderr, "the read failed, or the file does not hold the radio's channels\n");
      return 1;
    }
    const double least = LeastSeconds(Lines(sim.Log()), logged);
    std::printf("run %d: %.2f s against %.2f s for what the radio took: %.3f times it\n", run + 1,
                seconds, least, seconds / least);
    best = std::min(best, seconds);
    total += seconds;
  }
  std::printf("best %.2f s, mean %.2f s\n", best, total / kRuns);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
