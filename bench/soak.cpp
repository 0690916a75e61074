// SPDX-License-Identifier: GPL-3.0-or-later
// A long session: the real program against the paced simulator whose
// operator turns the dial five times a second, keys typed at a person's
// speed. The line runs through a relay here, so every answer the radio sends
// is seen. Prints resident memory at start and end (it must not grow), the
// VFO A frequencies sent against those shown (answers read together are
// drawn in turn but shown as the last, so a frequency that stood longer than
// a pause must have been shown), the frequency entries typed against those
// the radio took, and the program's share of one CPU. Exits 1 when the last
// frequency the radio sent is not the one shown, one that stood was never
// shown, or a typed entry did not reach the radio.
// Usage: bench_soak [SECONDS] (600 when not given).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

// Longer than the S-meter and meter pauses, in which answers wait unparsed.
constexpr std::chrono::milliseconds kLasting{500};

namespace {

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

void MakeRaw(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  cfmakeraw(&modes);
  tcsetattr(fd, TCSANOW, &modes);
}

// Copies bytes between the program's port and the simulator, and counts
// the changes of the VFO A frequency in the radio's "IF" answers.
class Relay {
 public:
  explicit Relay(const std::string& radio_device) {
    radio_ = open(radio_device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    char name[128];
    if (radio_ < 0 || openpty(&program_, &slave_, name, nullptr, nullptr) != 0)
      throw std::runtime_error("no relay");
    MakeRaw(radio_);
    MakeRaw(slave_);
    fcntl(program_, F_SETFL, O_NONBLOCK);
    port_ = name;
  }
  ~Relay() {
    close(radio_);
    close(program_);
    close(slave_);
  }
  const std::string& port() const { return port_; }

  void Step() {
    Copy(program_, radio_, nullptr);
    Copy(radio_, program_, this);
  }
  long changes() const { return changes_; }
  // Frequencies that stood on the line longer than any pause of the display.
  const std::vector<std::string>& lasting() const { return lasting_; }
  const std::string& frequency() const { return frequency_; }

 private:
  void Copy(int from, int to, Relay* count) {
    char buffer[512];
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (count) count->Parse(buffer[i]);
    }
    ssize_t done = 0;
    while (done < n) {
      const ssize_t w = write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w > 0)
        done += w;
      else
        poll(nullptr, 0, 1);
    }
  }

  // An "IF" answer on VFO A (function 0 at position 31) with a frequency
  // other than the last: the display must show it.
  void Parse(char c) {
    if (c != ';') {
      answer_ += c;
      return;
    }
    if (answer_.size() == 37 && answer_.rfind("IF", 0) == 0 && answer_[30] == '0') {
      const std::string digits = answer_.substr(5, 7);
      if (digits != frequency_) {
        const auto now = Clock::now();
        if (!frequency_.empty() && now - since_ >= kLasting) lasting_.push_back(frequency_);
        frequency_ = digits;
        since_ = now;
        ++changes_;
      }
    }
    answer_.clear();
  }

  int radio_ = -1, program_ = -1, slave_ = -1;
  std::string port_;
  std::string answer_;
  std::string frequency_;
  Clock::time_point since_;
  std::vector<std::string> lasting_;
  long changes_ = 0;
};

// Keys a person at the radio might press, one every 1.5 s: tuning, steps,
// legends, the S-meter, a typed frequency (its characters 0.3 s apart).
const std::vector<std::string> kKeys = {
    "\x1b[A", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[6~", "\x1b[5~", "m",
    "a",      "1",      "4",      ".",      "1",      "9",       "5",       "\r",
};

// The frequency row of VFO A as digits, as the relay keeps them.
std::string ShownDigits(const TerminalSession& t) {
  std::string digits;
  for (const char c : t.Text(4, 48, 10))
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

std::string Padded(const std::string& digits) {
  return std::string(digits.size() < 7 ? 7 - digits.size() : 0, '0') + digits;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  SimulatorRun sim({"--pace", "--operator", "0.2"});
  Relay relay(sim.device());
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + relay.port()});
  const auto pump = [&](std::chrono::milliseconds length) {
    const auto until = Clock::now() + length;
    do {
      relay.Step();
      t.Pump(std::chrono::milliseconds(1));
    } while (Clock::now() < until);
  };
  while (!t.Text(22, 3, 14).starts_with(" Which Comport")) pump(std::chrono::milliseconds(10));
  t.Send("1");
  pump(std::chrono::seconds(3));
  const long rss_start = ResidentKb(t.pid());
  const double cpu_start = CpuSeconds(t.pid());
  const long changes_start = relay.changes();
  std::string shown = ShownDigits(t);
  long shown_changes = 0;
  std::set<std::string> seen;
  std::size_t next_key = 0;
  int entries = 0;
  const std::size_t logged = sim.Log().size();
  const auto start = Clock::now();
  auto key_due = start;
  while (Clock::now() - start < std::chrono::seconds(seconds)) {
    relay.Step();
    t.Pump(std::chrono::milliseconds(1));
    const std::string now = ShownDigits(t);
    if (!now.empty() && now != shown) {
      shown = now;
      seen.insert(Padded(now));
      ++shown_changes;
    }
    if (Clock::now() >= key_due) {
      const std::string& key = kKeys[next_key++ % kKeys.size()];
      t.Send(key);
      entries += key == "\r" ? 1 : 0;
      const bool typing = key.size() == 1 && key != "m";
      key_due = Clock::now() + std::chrono::milliseconds(typing ? 300 : 1500);
    }
  }
  pump(std::chrono::seconds(2));  // the last answers reach the screen
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds(t.pid()) - cpu_start;
  const long rss_end = ResidentKb(t.pid());
  std::printf("soak: %d s against the paced simulator, operator every 0.2 s\n", seconds);
  std::printf("resident memory: %ld kB at start, %ld kB at end\n", rss_start, rss_end);
  const long sent = relay.changes() - changes_start;
  std::printf(
      "VFO A frequencies sent by the radio: %ld, changes shown on row 4: %ld (%.2f of them)\n",
      sent, shown_changes, sent > 0 ? static_cast<double>(shown_changes) / sent : 0.0);
  long missed = 0;
  for (const std::string& f : relay.lasting()) missed += seen.count(f) == 0;
  std::printf("frequencies that stood over %lld ms: %zu, never shown: %ld\n",
              static_cast<long long>(kLasting.count()), relay.lasting().size(), missed);
  const std::string last_shown = Padded(ShownDigits(t));
  std::printf("last frequency sent %s, shown %s\n", relay.frequency().c_str(), last_shown.c_str());
  const std::string log = sim.Log();
  long taken = 0;
  for (const std::string& line : LogLines(log.substr(std::min(logged, log.size()))))
    taken += line == "FA00014195000" ? 1 : 0;
  std::printf("frequency entries typed (14.195): %d, taken by the radio: %ld\n", entries, taken);
  std::printf("program CPU: %.2f s in %.0f s = %.2f%% of one CPU\n", cpu, wall, cpu * 100.0 / wall);
  const bool held = relay.frequency() == last_shown && missed == 0 && taken >= entries;
  t.Send("q");
  pump(std::chrono::seconds(1));
  return held ? 0 : 1;
}
