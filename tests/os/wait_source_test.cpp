// SPDX-License-Identifier: GPL-3.0-or-later
// A source beside the keyboard and the radio (the network server) is served
// inside the one poll(): its descriptors wake the wait, its handler runs and
// the wait goes on; only a wait that takes requests is woken by one.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "os/event_wait_rig.h"
#include "os/poll_event_wait.h"
#include "os/posix_shell.h"

namespace halverin {
namespace {

using namespace std::chrono_literals;

// Reads its pipe when served; a byte "r" makes a request that waits.
class PipeSource : public WaitSource {
 public:
  // O_NONBLOCK is what lets the loop in Serve end: on an empty pipe read gives -1 at once, where a
  // blocking one would hang the wait under test.
  PipeSource() {
    if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe");
  }
  ~PipeSource() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  // The bytes stay in the pipe until Serve reads them, so a test may send before its wait begins.
  // The "!" is there because GCC still warns about an ignored write result behind a plain cast to
  // void.
  void Send(const std::string& bytes) { (void)!write(fds_[1], bytes.data(), bytes.size()); }

  // The time argument is left as it is, so this source asks to be served only through its pipe.
  void AddPollEntries(std::vector<pollfd>& fds, std::optional<TimePoint>&) override {
    fds.push_back({fds_[0], POLLIN, 0});
  }
  void Serve(std::span<const pollfd> fds) override {
    ++serves;
    // The entry at index 0 is the one AddPollEntries pushed. A call without readable data still
    // counts in serves.
    if (fds.empty() || !(fds[0].revents & POLLIN)) return;
    char c;
    // Reads until the pipe is empty; a byte left behind would make the next poll() return at once.
    while (read(fds_[0], &c, 1) == 1) {
      received += c;
      // Each "r" lands in exactly one counter, chosen by whether the door is open at the moment it
      // is read, not when it was sent.
      if (c == 'r') requests += open ? 1 : 0;
      if (c == 'r' && !open) ++refused;
    }
  }
  void TakeRequests(bool now_open) override { open = now_open; }
  // Nothing lowers requests, so a request taken in one wait is still reported in the next without
  // another byte.
  bool HasRequest() const override { return requests > 0; }

  int serves = 0, requests = 0, refused = 0;
  bool open = false;
  std::string received;

 private:
  int fds_[2] = {-1, -1};
};

class WaitSourceTest : public EventWaitRig {
 protected:
  void SetUp() override {
    Build(false);
    wait_->Attach(source_);
  }

  PipeSource source_;
};

TEST_F(WaitSourceTest, TheSourceIsServedAndTheWaitGoesOn) {
  source_.Send("abc");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(wait_->Wait(WaitFor{.timeout = 100ms}), Wake::Timeout);
  // The bytes are ready before the wait starts, so a wait ended by them would return almost at
  // once; 90 ms leaves some slack below the 100 ms asked for.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 90ms);
  EXPECT_EQ(source_.received, "abc");
}

TEST_F(WaitSourceTest, ARequestWakesOnlyAWaitThatTakesThem) {
  source_.Send("r");
  EXPECT_EQ(wait_->Wait(WaitFor{.keyboard = true, .timeout = 50ms, .requests = Requests::Held}),
            Wake::Timeout);
  EXPECT_EQ(source_.requests, 1);
  // No new byte is sent: the request counted during the held wait ends this one. The 2000 ms is
  // reached only on failure.
  EXPECT_EQ(wait_->Wait(WaitFor{.keyboard = true, .timeout = 2000ms, .requests = Requests::Taken}),
            Wake::Request);
  EXPECT_FALSE(source_.open) << "the door closes again with the wait";
}

TEST_F(WaitSourceTest, AWaitThatRefusesRequestsLeavesTheSourceClosed) {
  source_.Send("r");
  EXPECT_EQ(wait_->Wait(WaitFor{.timeout = 50ms}), Wake::Timeout);
  EXPECT_EQ(source_.refused, 1);
  EXPECT_EQ(source_.requests, 0);
}

TEST_F(WaitSourceTest, AKeyStillWakesTheWait) {
  // Asserted, because without the key the wait below would run its full 2000 ms.
  ASSERT_EQ(write(keys_[1], "x", 1), 1);
  EXPECT_EQ(wait_->Wait(WaitFor{.keyboard = true, .timeout = 2000ms, .requests = Requests::Taken}),
            Wake::Keyboard);
}

TEST_F(WaitSourceTest, WaitingForAChildServesTheSource) {
  int child_exit[2];
  ASSERT_EQ(pipe2(child_exit, O_CLOEXEC), 0);
  source_.Send("xyz");
  // Written before the wait, so the awaited descriptor and the source are both ready from the
  // start, and the source must be served all the same.
  ASSERT_EQ(write(child_exit[1], "!", 1), 1);
  wait_->WaitReadable(child_exit[0]);
  EXPECT_EQ(source_.received, "xyz");
  close(child_exit[0]);
  close(child_exit[1]);
}

TEST(ShellWait, TheShellsEndIsAwaitedThroughTheGivenWait) {
  CountingPresenter presenter;
  const char* saved = std::getenv("SHELL");
  // Copied before setenv, which may invalidate the string getenv returned; afterwards saved is
  // only tested for null.
  const std::string before = saved ? saved : "";
  setenv("SHELL", "/bin/true", 1);
  int awaited = 0;
  PosixShell shell(presenter, [&](int fd) {
    ++awaited;
    pollfd p{fd, POLLIN, 0};
    // The time limit turns a descriptor that never becomes ready into a failed check, as poll then
    // returns 0, instead of a hang.
    EXPECT_EQ(poll(&p, 1, 5000), 1) << "the descriptor shows the shell's end";
  });
  shell.RunInteractive();
  if (saved)
    setenv("SHELL", before.c_str(), 1);
  else
    unsetenv("SHELL");
  EXPECT_EQ(awaited, 1);
}

}  // namespace
}  // namespace halverin
