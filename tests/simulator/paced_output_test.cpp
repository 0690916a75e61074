// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/paced_output.h"

#include <gtest/gtest.h>

namespace halverin::sim {
namespace {

using std::chrono::milliseconds;
using Clock = PacedOutput::Clock;

// Checks when queued answers may leave for the line. Push adds text with the moment it is ready,
// TakeDue removes and returns what is due by a given moment, and NextDue names the next such
// moment, or none when the queue is empty. With a character time, sending starts when the text is
// ready or the line is free, whichever is later; with zero, the whole text is due as soon as it is
// ready.
const Clock::time_point t0{std::chrono::seconds(1000)};

TEST(PacedOutput, WithoutPacingHoldsAnswersUntilTheReplyDelayHasPassed) {
  PacedOutput output(Clock::duration::zero(), 1024);
  output.Push(t0 + milliseconds(10), "IF;");
  EXPECT_EQ(output.TakeDue(t0 + milliseconds(9)), "");
  EXPECT_EQ(output.NextDue(), t0 + milliseconds(10));
  EXPECT_EQ(output.TakeDue(t0 + milliseconds(10)), "IF;");
  EXPECT_EQ(output.NextDue(), std::nullopt);
}

TEST(PacedOutput, PacingLetsOneCharacterArrivePerCharacterTime) {
  PacedOutput output(milliseconds(2), 1024);
  output.Push(t0, "abc");
  EXPECT_EQ(output.NextDue(), t0 + milliseconds(2));
  // The characters are due at 2, 4 and 6 ms, so at 5 ms only two have arrived.
  EXPECT_EQ(output.TakeDue(t0 + milliseconds(5)), "ab");
  EXPECT_EQ(output.NextDue(), t0 + milliseconds(6));
  EXPECT_EQ(output.TakeDue(t0 + milliseconds(6)), "c");
  EXPECT_EQ(output.Queued(), 0u);
}

TEST(PacedOutput, LaterOutputQueuesBehindWhatIsStillOnTheLine) {
  PacedOutput output(milliseconds(2), 1024);
  output.Push(t0, "ab");
  output.Push(t0 + milliseconds(1), "cd");
  // "cd" is ready at 1 ms, but "ab" holds the line until 4 ms, so "c" is due at 6 ms and "d" at 8
  // ms.
  EXPECT_EQ(output.TakeDue(t0 + milliseconds(7)), "abc");
  EXPECT_EQ(output.TakeDue(t0 + milliseconds(8)), "d");
}

TEST(PacedOutput, AnIdleLineStartsAfreshWhenOutputIsReady) {
  PacedOutput output(milliseconds(2), 1024);
  output.Push(t0, "a");
  EXPECT_EQ(output.TakeDue(t0 + milliseconds(2)), "a");
  output.Push(t0 + milliseconds(100), "b");
  // Counted from the push at 100 ms, not from the last character at 2 ms; otherwise the idle time
  // would make "b" due at once.
  EXPECT_EQ(output.NextDue(), t0 + milliseconds(102));
}

TEST(PacedOutput, OutputBeyondTheCapacityIsLost) {
  PacedOutput output(Clock::duration::zero(), 5);
  output.Push(t0, "abc");
  output.Push(t0, "def");
  // "abc" leaves room for two of the five characters, so just two of the five pushed after it can
  // be kept.
  output.Push(t0, "de");
  EXPECT_EQ(output.Queued(), 5u);
  EXPECT_EQ(output.TakeDue(t0), "abcde");
}

TEST(PacedOutput, TheLineRateIsAbout436CharactersASecond) {
  // Dividing durations gives a whole number, so this accepts a character time of about 2.29 ms,
  // between 1/437 and 1/436 of a second.
  EXPECT_EQ(std::chrono::seconds(1) / PacedOutput::kLineCharacterTime, 436);
}

}  // namespace
}  // namespace halverin::sim
