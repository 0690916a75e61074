// SPDX-License-Identifier: GPL-3.0-or-later
// Appends that meet: two processes at once, and a process that dies in the
// middle of any write of an append. Nothing appended is lost, and the file
// reads at every moment as before the append or as after it.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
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
  for (const LoggedLine& line : LogbookLines(ReadWholeFile(path)))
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

// Whether `part` stands in `whole` in order, other bytes between.
bool InOrderWithin(const std::string& part, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

// A process killed at any write of an append leaves a file that reads as
// before it or as after it and still holds every byte it held: the bytes
// before the append point as they were, those from there on (a 1Ah and the
// filler after it) in order among what stands there now; only a 1Ah that
// ends the file is written over. The next append then keeps everything too.
TEST(ConcurrentAppend, AProcessKilledAtAnyWriteOfAnAppendLosesNothing) {
  const std::string filler = "\r\n\0\0" + std::string(100, ' ') + "\t\x1A\r\n";
  const struct {
    std::string_view what;
    std::string before;
    std::size_t append_point;
  } cases[] = {
      {"no 1Ah", Line("OLD0"), Line("OLD0").size()},
      {"a final 1Ah", Line("OLD0") + "\x1A", Line("OLD0").size()},
      {"a 1Ah and a line end", Line("OLD0") + "\x1A\r\n", Line("OLD0").size()},
      {"a 1Ah and more filler than the new line", Line("OLD0") + "\x1A" + filler,
       Line("OLD0").size()},
      {"a stray 1Ah before more lines", Line("OLD0") + "\x1A" + Line("OLD9"),
       2 * Line("OLD0").size() + 1},
  };
  for (const auto& c : cases) {
    const std::string head = c.before.substr(0, c.append_point);
    const std::string tail = c.before.substr(c.append_point);
    // A 1Ah that ends the file is the one byte an append overwrites.
    const std::string kept = tail == "\x1A" ? "" : tail;
    std::vector<std::string> old_calls;
    for (const LoggedLine& line : LogbookLines(c.before)) old_calls.push_back(line.record.callSign);
    std::vector<std::string> new_calls = old_calls;
    new_calls.push_back("NEW1");
    bool finished = false;
    for (int kill_at = 1; !finished && kill_at < 100; ++kill_at) {
      SCOPED_TRACE(std::string(c.what) + ", killed at write " + std::to_string(kill_at));
      ScratchDir dir;
      const std::string path = dir.Path("logbook.lgb");
      dir.Write("logbook.lgb", c.before);
      int writes = 0;
      Child child = AppendInChild(path, "NEW1", [&](AppendStep step) {
        if (step == AppendStep::Writing && ++writes == kill_at) raise(SIGKILL);
      });
      int raw = 0;
      ASSERT_EQ(waitpid(child.pid, &raw, 0), child.pid);
      finished = WIFEXITED(raw);
      if (finished) {
        EXPECT_EQ(WEXITSTATUS(raw), 0);
      } else {
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL);
      }
      const std::string bytes = dir.Read("logbook.lgb");
      const std::vector<std::string> calls = CallsIn(path);
      EXPECT_TRUE(calls == new_calls || (!finished && calls == old_calls))
          << testing::PrintToString(calls);
      EXPECT_TRUE(bytes.starts_with(head)) << "the bytes before the append point changed";
      EXPECT_TRUE(InOrderWithin(kept, std::string_view(bytes).substr(head.size())))
          << "bytes after the append point lost: " << testing::PrintToString(bytes);
      if (finished) {
        EXPECT_EQ(bytes, head + Line("NEW1") + kept) << "the append as it should be";
        EXPECT_GT(kill_at, 1) << "the append wrote nothing";
      }
      Child next = AppendInChild(path, "NEW2");
      EXPECT_EQ(ExitStatus(next), 0);
      std::vector<std::string> then = calls;
      then.push_back("NEW2");
      EXPECT_EQ(CallsIn(path), then) << "an append after the kill";
      EXPECT_TRUE(
          InOrderWithin(kept, std::string_view(dir.Read("logbook.lgb")).substr(head.size())))
          << "an append after the kill lost bytes";
    }
    EXPECT_TRUE(finished) << c.what << ": the append never ended";
  }
}

}  // namespace
}  // namespace halverin
