// SPDX-License-Identifier: GPL-3.0-or-later
// A stop from outside while the operator is in the Alt-S shell: the time from
// SIGTERM to the contacts being in the logbook, and to the program's end
// (which also hangs up the shell), over several runs. A run counts only when
// the logbook then holds the contact once and whole (its call, report and
// notes on one record). Exits 1 when an append takes more than 100 ms or
// does not happen so.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 10;
constexpr double kTargetMs = 100.0;

// A file that doesn't exist yet reads as an empty string, so the caller can poll before the
// logbook is created.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Enters one contact, opens the shell and returns true only once that shell has run a command.
bool InTheShell(TerminalSession& t) {
  if (!t.WaitForText(22, 3, " Which Comport")) return false;
  t.Send("1");
  if (!t.WaitForText(4, 39, "VFO A")) return false;
  // Split in two because a hex escape takes every hex digit after it, and "e" is one. The "\x1bs"
  // below needs no split.
  t.Send(
      "\x1b"
      "e");
  if (!t.WaitForScreenText("ENTER CALLSIGN :")) return false;
  t.Send("N0CALL\r");
  if (!t.WaitForScreenText("Signal Report (RST):")) return false;
  t.Send("59\r");
  if (!t.WaitForScreenText("NOTES (60 chars max):")) return false;
  t.Send("timed\r");
  // Waits up to 250 * 20 ms = 5 s for the notes prompt to leave row 13 before the next key.
  for (int i = 0; i < 250 && t.Row(13).find("NOTES") != std::string::npos; ++i) t.Pump(20ms);
  t.Send("\x1bs");
  if (!t.WaitForScreenText("Enter 'EXIT' to return to HALVERIN")) return false;
  // The typed line echoes as "in$((6*7))", so "in42" can come only from a shell that evaluated it.
  // It is sent again, up to five times, in case a try goes unanswered.
  for (int i = 0; i < 5; ++i) {
    t.Send("echo in$((6*7))\r");
    if (t.WaitForScreenText("in42", 2s)) return true;
  }
  return false;
}

struct Times {
  double append_ms = -1, end_ms = -1;
  std::size_t record_bytes = 0;
};

// The logbook's record of the contact entered, when it holds it once and
// whole: call, report and notes on one line.
std::optional<std::string> TheContact(const std::string& logbook) {
  std::optional<std::string> found;
  std::size_t from = 0;
  while (from < logbook.size()) {
    const std::size_t end = std::min(logbook.find('\n', from), logbook.size());
    const std::string record = logbook.substr(from, end - from);
    from = end + 1;
    if (record.find("N0CALL") == std::string::npos) continue;
    const bool whole = record.starts_with("N0CALL,") && record.find(",59,") != std::string::npos &&
                       record.find(",timed") != std::string::npos;
    if (found || !whole) return std::nullopt;
    found = record;
  }
  return found;
}

std::optional<Times> OneRun() {
  char name[] = "/tmp/halverin-bench-signalXXXXXX";
  const std::filesystem::path dir = mkdtemp(name);
  std::optional<Times> times;
  {
    TerminalSession t({HALVERIN_BINARY, "--simulate"}, 25, 80, [&dir] {
      (void)!chdir(dir.c_str());
      setenv("SHELL", "/bin/sh", 1);
    });
    if (InTheShell(t)) {
      const auto sent = Clock::now();
      kill(t.pid(), SIGTERM);
      Times run;
      while (Clock::now() - sent < 5s) {
        if (Read(dir / "logbook.lgb").find("N0CALL") != std::string::npos) {
          run.append_ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
          break;
        }
        usleep(200);
      }
      if (t.WaitForExit())
        run.end_ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
      const auto record = TheContact(Read(dir / "logbook.lgb"));
      if (!record) std::printf("the logbook does not hold the contact once and whole\n");
      run.record_bytes = record ? record->size() + 1 : 0;
      if (run.append_ms >= 0 && record) times = run;
    }
  }
  std::filesystem::remove_all(dir);
  return times;
}

}  // namespace

int main() {
  std::vector<double> appends, ends;
  std::size_t record_bytes = 0;
  for (int i = 0; i < kRuns; ++i) {
    const std::optional<Times> run = OneRun();
    if (!run) {
      std::printf("run %d: no append\n", i + 1);
      return 1;
    }
    appends.push_back(run->append_ms);
    record_bytes = run->record_bytes;
    ends.push_back(run->end_ms);
  }
  std::sort(appends.begin(), appends.end());
  std::sort(ends.begin(), ends.end());
  std::printf(
      "SIGTERM during the shell, %d runs, each contact in the logbook once and whole (one record "
      "of %zu bytes): in the logbook after %.1f ms median, %.1f ms at most (target %.0f ms); the "
      "program ended after %.1f ms median, %.1f ms at most\n",
      kRuns, record_bytes, appends[kRuns / 2], appends.back(), kTargetMs, ends[kRuns / 2],
      ends.back());
  return appends.back() <= kTargetMs ? 0 : 1;
}
