// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/terminal_keyboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "platform/termination_requested.h"

namespace halverin {
namespace {

using namespace std::chrono_literals;

// The keyboard reads a pipe instead of a terminal, and its clock is now_, which moves only when a
// test moves it. The escape wait can thus be checked to the millisecond without sleeping.
class PipeKeyboard : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe2(fds_, O_CLOEXEC), 0); }
  void TearDown() override {
    close(fds_[0]);
    // CloseWriter() leaves -1 behind, so the write end is not closed a second time.
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  TerminalKeyboard MakeKeyboard() {
    // The clock function refers to the fixture, so a later change of now_ is seen by a keyboard
    // made earlier; the keyboard must not outlive the fixture.
    return TerminalKeyboard(fds_[0], [this] { return now_; });
  }

  int fds_[2] = {-1, -1};
  TerminalKeyboard::TimePoint now_{};
};

TEST_F(PipeKeyboard, NothingTypedReadsNothingWithoutBlocking) {
  TerminalKeyboard keyboard = MakeKeyboard();
  // The write end is still open, so this is an empty pipe and not the end of input.
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

TEST_F(PipeKeyboard, KeysComeOneAtATime) {
  TerminalKeyboard keyboard = MakeKeyboard();
  // One write holds three keys in five bytes: the letter, the three-byte Up sequence and Enter.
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
  // At 29 ms the ESC may still begin a sequence; at 30 ms it is a key. The wait is over at the
  // deadline itself, not after it.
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
  // The clock already stands past the deadline of the first three bytes, so the bytes waiting in
  // the pipe must be joined to the held prefix before it can be given up as stale.
  EXPECT_EQ(keyboard.ReadKey(), ExtendedKey(scan::F5));
}

TEST_F(PipeKeyboard, LongInputIsReadWhole) {
  TerminalKeyboard keyboard = MakeKeyboard();
  const std::string typed(1000, 'x');
  Type(typed);
  int count = 0;
  while (keyboard.ReadKey()) ++count;
  EXPECT_EQ(count, 1000);
}

TEST_F(PipeKeyboard, EndOfInputEndsTheProgram) {
  TerminalKeyboard keyboard = MakeKeyboard();
  Type("q");
  CloseWriter();
  // A key typed before the terminal closed is still delivered; only the next read finds the end
  // and throws.
  EXPECT_EQ(keyboard.ReadKey(), Key("q"));
  try {
    keyboard.ReadKey();
    FAIL() << "a closed terminal gave no termination";
  } catch (const TerminationRequested& request) {
    // The end of input is reported as a hang-up, as if the signal itself had come.
    EXPECT_EQ(request.signo, SIGHUP);
  }
}

// While the terminal is too small only the size notice's two keys act, and
// only as whole keys: an F2 or an Alt-Q sent as bytes holding a "Q" does not.
TEST_F(PipeKeyboard, WhileDroppingOnlyQAndCtrlCEndTheRun) {
  const struct {
    const char* typed;
    std::optional<int> ends_with;  // the exit status, or nothing: dropped
  } cases[] = {
      {"q", 0},
      {"Q", 0},
      {"\x03", 128 + SIGINT},
      {"zq", 0},
      {"x", std::nullopt},
      {"\x1bOQ", std::nullopt},
      {"\x1b[1;2Q", std::nullopt},
      {"\x1bq", std::nullopt},
      {"\x04", std::nullopt},
      {"!", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.typed)));
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    // Each case gets its own pipe and keyboard, so a prefix held in one cannot spill into the
    // next.
    TerminalKeyboard keyboard(fds[0], [this] { return now_; });
    keyboard.DropKeys(true);
    ASSERT_EQ(write(fds[1], c.typed, std::strlen(c.typed)),
              static_cast<ssize_t>(std::strlen(c.typed)));
    std::optional<int> ended;
    try {
      keyboard.TakeInput();
      // A lone prefix would otherwise stay undecided, and a "Q" inside it could not be shown to be
      // harmless.
      now_ += TerminalKeyboard::kEscapeWait;  // a held prefix goes stale and is decoded
      keyboard.TakeInput();
    } catch (const TerminationRequested& request) {
      // Ctrl-C gives 128 + 2 = 130, the status a shell shows for a program ended by SIGINT, while
      // Q gives 0.
      ended = request.ExitStatus();
    }
    EXPECT_EQ(ended, c.ends_with);
    if (!ended) {
      // Dropped means thrown away, not put off: with dropping switched off again there must be
      // nothing left to read.
      keyboard.DropKeys(false);
      EXPECT_EQ(keyboard.ReadKey(), std::nullopt) << "a dropped key came back";
    }
    close(fds[0]);
    close(fds[1]);
  }
}

// The same two bytes that end the run while keys are dropped are ordinary keys here and must not
// throw.
TEST_F(PipeKeyboard, QAndCtrlCAreKeysWhileTheScreenShows) {
  TerminalKeyboard keyboard = MakeKeyboard();
  Type("q\x03");
  EXPECT_EQ(keyboard.ReadKey(), Key("q"));
  EXPECT_EQ(keyboard.ReadKey(), Key("\x03"));
}

}  // namespace
}  // namespace halverin
