// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/poll_event_wait.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "os/event_wait_rig.h"
#include "platform/failure.h"
#include "platform/termination_requested.h"

namespace halverin {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

class EventWaitTest : public EventWaitRig {
 protected:
  void SetUp() override { Build(true); }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void RadioSends(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Raise(int signo) {
    const auto byte = static_cast<unsigned char>(signo);
    ASSERT_EQ(write(signals_[1], &byte, 1), 1);
  }

  static WaitFor Everything(std::optional<std::chrono::milliseconds> timeout = 2000ms) {
    return WaitFor{true, true, timeout};
  }
};

TEST_F(EventWaitTest, PresentsBeforeBlocking) {
  wait_->Wait(WaitFor{false, false, 0ms});
  EXPECT_EQ(presenter_.presents, 1);
}

TEST_F(EventWaitTest, TimesOutWhenNothingHappens) {
  const auto start = SteadyClock::now();
  EXPECT_EQ(wait_->Wait(Everything(30ms)), Wake::Timeout);
  EXPECT_GE(SteadyClock::now() - start, 30ms);
}

TEST_F(EventWaitTest, TypedKeyWakes) {
  Type("x");
  EXPECT_EQ(wait_->Wait(Everything()), Wake::Keyboard);
  EXPECT_EQ(keyboard_->ReadKey(), Key("x"));
}

TEST_F(EventWaitTest, KeysAlreadyDecodedWakeAtOnce) {
  Type("ab");
  ASSERT_EQ(keyboard_->ReadKey(), Key("a"));
  EXPECT_EQ(wait_->Wait(Everything(std::nullopt)), Wake::Keyboard);
  EXPECT_EQ(keyboard_->ReadKey(), Key("b"));
}

TEST_F(EventWaitTest, LoneEscapeWakesAfterTheEscapeWait) {
  Type("\x1b");
  const auto start = SteadyClock::now();
  EXPECT_EQ(wait_->Wait(Everything()), Wake::Keyboard);
  EXPECT_GE(SteadyClock::now() - start, TerminalKeyboard::kEscapeWait);
  EXPECT_EQ(keyboard_->ReadKey(), Key("\x1b"));
}

TEST_F(EventWaitTest, UnfinishedEscapeDoesNotOutliveTheCallersTimeout) {
  Type("\x1b[");
  EXPECT_EQ(wait_->Wait(Everything(5ms)), Wake::Timeout);
}

TEST_F(EventWaitTest, KeysAreIgnoredWhenNotAskedFor) {
  Type("x");
  EXPECT_EQ(wait_->Wait(WaitFor{false, true, 20ms}), Wake::Timeout);
}

// Keys typed at a screen nobody can see are dropped, escape sequences and a
// lone Esc included; what is typed once the screen is back counts.
TEST_F(EventWaitTest, KeysTypedWhileTheTerminalIsTooSmallAreDropped) {
  for (const std::string typed : {"x", "\x1b[A", "\x1b", "z\x1b[1;5P!", "\x1bOQ"}) {
    SCOPED_TRACE(typed);
    presenter_.shows_screen = false;
    Type(typed);
    EXPECT_EQ(wait_->Wait(Everything(60ms)), Wake::Timeout);
    presenter_.shows_screen = true;
    EXPECT_EQ(wait_->Wait(Everything(60ms)), Wake::Timeout) << "a key came back";
    EXPECT_EQ(keyboard_->ReadKey(), std::nullopt);
    Type("y");
    EXPECT_EQ(wait_->Wait(Everything()), Wake::Keyboard);
    EXPECT_EQ(keyboard_->ReadKey(), Key("y"));
  }
}

// An answer from the radio wakes the wait; the key read that follows it must
// not take what was typed at a screen nobody could see, then or later.
TEST_F(EventWaitTest, KeysTypedWhileTooSmallAreNotReadAfterAnAnswer) {
  presenter_.shows_screen = false;
  Type("z");
  EXPECT_EQ(wait_->Wait(Everything(30ms)), Wake::Timeout);
  RadioSends("IF;");
  EXPECT_EQ(wait_->Wait(Everything()), Wake::Serial);
  EXPECT_EQ(keyboard_->ReadKey(), std::nullopt);
  presenter_.shows_screen = true;
  EXPECT_EQ(keyboard_->ReadKey(), std::nullopt);
}

// Also a wait that does not read keys (a pause) drops them while the
// screen is hidden, so they do not reach the next key wait.
TEST_F(EventWaitTest, APauseOnAHiddenScreenDropsTheKeysTyped) {
  presenter_.shows_screen = false;
  Type("!");
  EXPECT_EQ(wait_->Wait(WaitFor{false, true, 40ms}), Wake::Timeout);
  presenter_.shows_screen = true;
  EXPECT_EQ(wait_->Wait(Everything(40ms)), Wake::Timeout);
}

// The size notice offers Q and Ctrl-C as the way out, in every kind of wait:
// the program may be in a pause or waiting for the radio when it shrank.
TEST_F(EventWaitTest, QOrCtrlCAtAHiddenScreenEndTheRun) {
  const struct {
    const char* typed;
    WaitFor what;
    int exit_status;
  } cases[] = {
      {"Q", Everything(), 0},
      {"q", WaitFor{false, true, 2000ms}, 0},
      {"\x03", WaitFor{false, false, 2000ms}, 128 + SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.typed)));
    presenter_.shows_screen = false;
    Type(c.typed);
    try {
      const Wake wake = wait_->Wait(c.what);
      ADD_FAILURE() << "woke as " << static_cast<int>(wake);
    } catch (const TerminationRequested& request) {
      EXPECT_EQ(request.ExitStatus(), c.exit_status);
    }
  }
}

TEST_F(EventWaitTest, SerialCharactersWake) {
  RadioSends("IF;");
  EXPECT_EQ(wait_->Wait(Everything()), Wake::Serial);
  EXPECT_GT(port_->Waiting(), 0u);
}

TEST_F(EventWaitTest, SerialIsIgnoredWhenNotAskedForOrClosed) {
  RadioSends("IF;");
  EXPECT_EQ(wait_->Wait(WaitFor{true, false, 20ms}), Wake::Timeout);
  port_->Close();
  EXPECT_EQ(wait_->Wait(Everything(20ms)), Wake::Timeout);
}

// A hung-up line wakes once; the read that follows reports it, the caller
// closes the port, and the wait sleeps again instead of waking at once.
TEST_F(EventWaitTest, HungUpLineWakesAndTheFollowingReadFails) {
  close(master_);
  master_ = -1;
  EXPECT_EQ(wait_->Wait(Everything()), Wake::Serial);
  EXPECT_THROW(port_->Waiting(), Failure);
  port_->Close();
  const auto start = SteadyClock::now();
  EXPECT_EQ(wait_->Wait(Everything(30ms)), Wake::Timeout);
  EXPECT_GE(SteadyClock::now() - start, 30ms);
}

TEST_F(EventWaitTest, TerminationSignalsThrow) {
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2}) {
    Raise(signo);
    try {
      wait_->Wait(Everything());
      ADD_FAILURE() << "signal " << signo << " did not end the wait";
    } catch (const TerminationRequested& request) {
      EXPECT_EQ(request.signo, signo);
    }
  }
}

// The wait for the shell's end: a signal that ends the program ends it
// there too; a resize does not.
TEST_F(EventWaitTest, TheShellsWaitEndsOnATerminationSignalNotOnAResize) {
  int child_exit[2];
  ASSERT_EQ(pipe2(child_exit, O_CLOEXEC), 0);
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2}) {
    Raise(SIGWINCH);
    Raise(signo);
    try {
      wait_->WaitReadable(child_exit[0]);
      ADD_FAILURE() << "signal " << signo << " did not end the wait";
    } catch (const TerminationRequested& request) {
      EXPECT_EQ(request.signo, signo);
    }
  }
  Raise(SIGWINCH);
  ASSERT_EQ(write(child_exit[1], "!", 1), 1);
  EXPECT_NO_THROW(wait_->WaitReadable(child_exit[0]));
  close(child_exit[0]);
  close(child_exit[1]);
}

// An SSH connection that drops leaves a hung-up terminal; even a wait that
// takes no keys must end the program instead of sleeping on or waking at once
// for ever.
TEST_F(EventWaitTest, AGoneTerminalEndsEveryKindOfWait) {
  close(keys_[1]);
  keys_[1] = -1;
  const struct {
    const char* name;
    bool too_small;
    WaitFor what;
  } cases[] = {
      {"keys", false, Everything()},
      {"keys on a too small terminal", true, Everything()},
      {"serial only", false, WaitFor{false, true, 2000ms}},
      {"a pause", false, WaitFor{false, false, 2000ms}},
  };
  for (const auto& c : cases) {
    presenter_.shows_screen = !c.too_small;
    try {
      const Wake wake = wait_->Wait(c.what);
      ADD_FAILURE() << c.name << ": woke as " << static_cast<int>(wake);
    } catch (const TerminationRequested& request) {
      EXPECT_EQ(request.signo, SIGHUP) << c.name;
    }
  }
}

TEST_F(EventWaitTest, ResizeRepaintsAndWaitsOn) {
  Raise(SIGWINCH);
  EXPECT_EQ(wait_->Wait(Everything(20ms)), Wake::Timeout);
  EXPECT_EQ(presenter_.resizes, 1);
  EXPECT_EQ(presenter_.presents, 2);
}

}  // namespace
}  // namespace halverin
