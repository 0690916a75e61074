// SPDX-License-Identifier: GPL-3.0-or-later
// Appends that meet: two processes at once, and a process that dies in the
// middle of writing over a 1Ah. Nothing appended is lost, and the file
// reads at every moment as before the append or as after it.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "logbook/logbook_file.h"
#include "logbook/logbook_lines.h"
#include "platform/text_file.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using test::ScratchDir;

std::string Line(const std::string& call) {
  return call + ", 14.195.00,USB,01-15-1995,14:30:05,59,ok\r\n";
}

std::vector<std::string> CallsIn(const std::string& path) {
  std::vector<std::string> calls;
  for (const LoggedLine& line : LogbookLines(ReadWholeFile(path, kLogbookReadLimit)))
    calls.push_back(line.record.callSign);
  return calls;
}

// Children are reaped once: by Exited() when it finds one ended, else here.
struct Child {
  pid_t pid = -1;
  std::optional<int> status;
};

int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

int ExitStatus(Child& child) {
  int raw = 0;
  while (!child.status) {
    const pid_t reaped = waitpid(child.pid, &raw, 0);
    if (reaped == child.pid) child.status = StatusOf(raw);
    if (reaped < 0 && errno != EINTR) child.status = -1;
  }
  return *child.status;
}

bool Exited(Child& child) {
  int raw = 0;
  if (!child.status && waitpid(child.pid, &raw, WNOHANG) == child.pid) child.status = StatusOf(raw);
  return child.status.has_value();
}

// A child process that appends one line; `seam` runs in it.
Child AppendInChild(const std::string& path, const std::string& call, const AppendSeam& seam = {}) {
  const pid_t child = fork();
  if (child != 0) return Child{child, std::nullopt};
  try {
    AppendLogLines(path, Line(call), seam);
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

TEST(ConcurrentAppend, ASecondProcessWaitsForTheFirstAndBothAreKept) {
  for (const std::string& before : {Line("OLD0"), Line("OLD0") + "\x1A", std::string()}) {
    ScratchDir dir;
    const std::string path = dir.Path("logbook.lgb");
    if (!before.empty()) dir.Write("logbook.lgb", before);
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    // The first is held inside the lock until the parent lets it go.
    Child first = AppendInChild(path, "FIRST", [&](AppendStep step) {
      if (step != AppendStep::Locked) return;
      char byte = 'l';
      (void)!write(locked[1], &byte, 1);
      (void)!read(release[0], &byte, 1);
    });
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    Child second = AppendInChild(path, "SECOND");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(Exited(second)) << "the second append did not wait for the first";
    (void)!write(release[1], &byte, 1);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);
    const std::vector<std::string> calls = CallsIn(path);
    std::vector<std::string> expected =
        before.empty() ? std::vector<std::string>{} : std::vector<std::string>{"OLD0"};
    expected.push_back("FIRST");
    expected.push_back("SECOND");
    EXPECT_EQ(calls, expected) << dir.Read("logbook.lgb");
    for (int fd : {locked[0], locked[1], release[0], release[1]}) close(fd);
  }
}

// Several programs appending to one logbook again and again, with nothing
// to hold them in step: every contact of every one is in the file once.
TEST(ConcurrentAppend, ManyProcessesAppendingAtOnceLoseNothing) {
  constexpr int kProcesses = 6, kAppends = 40;
  ScratchDir dir;
  std::vector<Child> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t child = fork();
    if (child == 0) {
      try {
        for (int i = 0; i < kAppends; ++i) {
          LogTable session;
          session[0] = LogRecord{"P" + std::to_string(p) + "N" + std::to_string(i),
                                 " 14.195.00",
                                 "USB",
                                 "01-15-1995",
                                 "14:30:05",
                                 "59",
                                 "ok"};
          AppendSession(session, 0, 1, dir.path());
        }
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    children.push_back(Child{child, std::nullopt});
  }
  for (Child& child : children) EXPECT_EQ(ExitStatus(child), 0);
  std::vector<std::string> calls = CallsIn(dir.Path("logbook.lgb"));
  std::sort(calls.begin(), calls.end());
  std::vector<std::string> expected;
  for (int p = 0; p < kProcesses; ++p)
    for (int i = 0; i < kAppends; ++i)
      expected.push_back("P" + std::to_string(p) + "N" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(calls.size(), expected.size());
  EXPECT_TRUE(calls == expected) << "contacts lost or doubled";
}

// Over a 1Ah the new text and a 1Ah behind it are written first; what
// followed the old 1Ah comes after. A process that dies in between leaves a
// file that reads as after the append, never bytes after the mark as records.
TEST(ConcurrentAppend, AnAppendCutOffOverA1AhReadsAsAfterIt) {
  const std::string old_bytes = "OLD9,,,,,,\r\nOLD8,,,,,,\r\n";
  const struct {
    std::string_view what;
    std::string before;
  } cases[] = {
      {"a final 1Ah", Line("OLD0") + "\x1A"},
      {"a 1Ah with old lines after it", Line("OLD0") + "\x1A" + old_bytes},
      {"a 1Ah with a long old line after it", Line("OLD0") + "\x1A" + std::string(120, 'x')},
  };
  for (const auto& c : cases) {
    for (const bool dies : {false, true}) {
      ScratchDir dir;
      const std::string path = dir.Path("logbook.lgb");
      dir.Write("logbook.lgb", c.before);
      Child child = AppendInChild(path, "NEW1", [&](AppendStep step) {
        if (step != AppendStep::MarkMoved) return;
        if (dies) _exit(3);
        // Still inside the append: what another reader would see now.
        if (CallsIn(path) != std::vector<std::string>{"OLD0", "NEW1"}) _exit(4);
      });
      EXPECT_EQ(ExitStatus(child), dies ? 3 : 0) << c.what;
      EXPECT_EQ(CallsIn(path), (std::vector<std::string>{"OLD0", "NEW1"}))
          << c.what << (dies ? ", cut off" : "") << "\n"
          << dir.Read("logbook.lgb");
      if (!dies) {
        const std::string tail = c.before.substr(c.before.find('\x1A') + 1);
        const std::string expected = tail.empty() ? Line("OLD0") + Line("NEW1")
                                                  : Line("OLD0") + Line("NEW1") + "\x1A" + tail;
        EXPECT_EQ(dir.Read("logbook.lgb"), expected) << c.what << ": nothing is dropped";
      }
    }
  }
}

}  // namespace
}  // namespace halverin
