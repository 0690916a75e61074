// SPDX-License-Identifier: GPL-3.0-or-later
// The descriptor reader the pty and pipe tests share: it stops when what
// came is enough, at the end, or at its deadline, and never reads past a
// count it was given.
#include "support/read_until.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace halverin::test {
namespace {

using namespace std::chrono_literals;

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  void Write(const std::string& text) {
    EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseWriteEnd() {
    close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(ReadUntil, StopsWhenDoneAtTheEndOrAtTheDeadline) {
  struct Case {
    const char* what;
    bool closed;  // the write end closes after "abc;def;"
    std::function<bool(const std::string&)> done;
    std::string read;
  };
  const auto ends_with_semicolon = [](const std::string& got) {
    return !got.empty() && got.back() == ';';
  };
  const Case cases[] = {
      {"done at once, nothing read", false, [](const std::string&) { return true; }, ""},
      {"done on what came", false, ends_with_semicolon, "abc;def;"},
      {"the end comes first", true, [](const std::string&) { return false; }, "abc;def;"},
      {"the deadline comes first", false, [](const std::string&) { return false; }, "abc;def;"},
  };
  for (const auto& c : cases) {
    Pipe p;
    p.Write("abc;def;");
    if (c.closed) p.CloseWriteEnd();
    EXPECT_EQ(ReadUntil(p.fds[0], c.done, {.deadline = 300ms}), c.read) << c.what;
  }
}

TEST(ReadBytes, LeavesWhatFollowsTheCountForTheNextRead) {
  for (std::size_t at_once : {1u, 3u, 4096u}) {
    Pipe p;
    p.Write("IF;FA;MD;");
    EXPECT_EQ(ReadBytes(p.fds[0], 3, {.most_at_once = at_once}), "IF;") << at_once;
    EXPECT_EQ(ReadBytes(p.fds[0], 6, {.most_at_once = at_once}), "FA;MD;") << at_once;
  }
}

}  // namespace
}  // namespace halverin::test
