// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_keyboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/termination_requested.h"

namespace halverin {
namespace {

using namespace std::chrono_literals;

// The test types into the write end of a pipe and the keyboard reads the other end. Time stands
// still unless a test moves now_, so the escape wait is tested without sleeping.
class PipeKeyboard : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe2(fds_, O_CLOEXEC), 0); }
  void TearDown() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    close(fds_[1]);
    // The -1 keeps TearDown from closing the same descriptor number a second time.
    fds_[1] = -1;
  }
  TerminalKeyboard MakeKeyboard() {
    // The clock reads now_ through this at each call, so a later change of now_ is seen; the
    // keyboard must not outlive the fixture.
    return TerminalKeyboard(fds_[0], [this] { return now_; });
  }

  int fds_[2] = {-1, -1};
  TerminalKeyboard::TimePoint now_{};
};

TEST_F(PipeKeyboard, NothingTypedReadsNothingWithoutBlocking) {
  TerminalKeyboard keyboard = MakeKeyboard();
  // The pipe is a blocking one and its writer is open, so a plain read() would hang here.
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

TEST_F(PipeKeyboard, KeysComeOneAtATime) {
  TerminalKeyboard keyboard = MakeKeyboard();
  Type("a\x1b[A\r");
  EXPECT_EQ(keyboard.ReadKey(), Key("a"));
  EXPECT_EQ(keyboard.ReadKey(), ExtendedKey(scan::Up));
  EXPECT_EQ(keyboard.ReadKey(), Key("\r"));
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

TEST_F(PipeKeyboard, LoneEscapeWaitsThenBecomesEsc) {
  TerminalKeyboard keyboard = MakeKeyboard();
  Type("\x1b");
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
  ASSERT_TRUE(keyboard.PrefixDeadline().has_value());
  EXPECT_EQ(*keyboard.PrefixDeadline(), now_ + TerminalKeyboard::kEscapeWait);
  // The ESC is still held at 29 ms and given out at 30, so reaching the deadline is enough to end
  // the wait.
  now_ += 29ms;
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
  now_ += 1ms;
  EXPECT_EQ(keyboard.ReadKey(), Key("\x1b"));
  EXPECT_FALSE(keyboard.PrefixDeadline().has_value());
}

TEST_F(PipeKeyboard, SequenceSplitAcrossReadsWithinTheWait) {
  TerminalKeyboard keyboard = MakeKeyboard();
  Type("\x1b[1");
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
  now_ += 20ms;
  Type("5~");
  now_ += 20ms;  // 40 ms after the ESC, but only 20 after the last byte
  EXPECT_EQ(keyboard.ReadKey(), ExtendedKey(scan::F5));
}

TEST_F(PipeKeyboard, LongInputIsReadWhole) {
  TerminalKeyboard keyboard = MakeKeyboard();
  const std::string typed(1000, 'x');
  Type(typed);
  // The writer stays open, so the loop ends on nullopt and not on the exception that end of input
  // brings.
  int count = 0;
  while (keyboard.ReadKey()) ++count;
  EXPECT_EQ(count, 1000);
}

TEST_F(PipeKeyboard, EndOfInputEndsTheProgram) {
  TerminalKeyboard keyboard = MakeKeyboard();
  Type("q");
  CloseWriter();
  // Bytes written before the close are still delivered; the end of input shows at the next read.
  EXPECT_EQ(keyboard.ReadKey(), Key("q"));
  try {
    keyboard.ReadKey();
    FAIL() << "a closed terminal gave no termination";
  } catch (const TerminationRequested& request) {
    EXPECT_EQ(request.signo, SIGHUP);
  }
}

}  // namespace
}  // namespace halverin
