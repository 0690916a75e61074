// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/paced_input.h"

#include <gtest/gtest.h>

#include <limits>

namespace halverin::sim {
namespace {

using std::chrono::milliseconds;
using Clock = PacedInput::Clock;

// Checks how many characters may be read by a given moment when a line delivers one per character
// time. LineBusy starts a stretch, Arrived gives the number that may be read, and Took reports
// that number together with how many were really there. A shortfall ends the stretch, and the
// input goes back to watching the line. Moments are computed from this fixed time, so no test has
// to wait.
const Clock::time_point t0{std::chrono::seconds(1000)};

TEST(PacedInput, AnIdleLineWatchesAndLetsNothingBeRead) {
  PacedInput input(milliseconds(2));
  EXPECT_TRUE(input.Watching());
  EXPECT_EQ(input.Arrived(t0), 0u);
  EXPECT_EQ(input.NextDue(), std::nullopt);
}

// What may be read at each moment after the line starts carrying characters.
TEST(PacedInput, OneCharacterArrivesPerCharacterTime) {
  struct Case {
    int after_ms;
    std::size_t arrived;
  };
  // Only whole character times count: at 5 ms, two characters of 2 ms have arrived and the third
  // is still on its way.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 2}, Case{6, 3}, Case{20, 10}}) {
    PacedInput input(milliseconds(2));
    input.LineBusy(t0);
    EXPECT_FALSE(input.Watching());
    EXPECT_EQ(input.Arrived(t0 + milliseconds(c.after_ms)), c.arrived) << c.after_ms << " ms";
  }
}

TEST(PacedInput, WhatWasReadIsNotArrivingAgainAndTheNextComesOneTimeLater) {
  PacedInput input(milliseconds(2));
  input.LineBusy(t0);
  EXPECT_EQ(input.NextDue(), t0 + milliseconds(2));
  ASSERT_EQ(input.Arrived(t0 + milliseconds(7)), 3u);
  input.Took(3, 3);
  EXPECT_EQ(input.Arrived(t0 + milliseconds(7)), 0u);
  // Characters complete at 2, 4 and 6 ms, so the fourth is due at 8 ms. The schedule runs on from
  // the start of the stretch; counting from the read at 7 ms would give 9 ms and lose time with
  // each late read.
  EXPECT_EQ(input.NextDue(), t0 + milliseconds(8));
  EXPECT_EQ(input.Arrived(t0 + milliseconds(8)), 1u);
  // More characters waiting while the line is busy do not restart it.
  input.LineBusy(t0 + milliseconds(8));
  EXPECT_EQ(input.Arrived(t0 + milliseconds(8)), 1u);
}

TEST(PacedInput, FewerCharactersThanArrivedEndTheStretch) {
  PacedInput input(milliseconds(2));
  input.LineBusy(t0);
  // Five characters could have arrived in 10 ms but only two were there, so the line has gone
  // quiet.
  input.Took(input.Arrived(t0 + milliseconds(10)), 2);
  EXPECT_TRUE(input.Watching());
  EXPECT_EQ(input.NextDue(), std::nullopt);
  // The next characters start a stretch of their own.
  input.LineBusy(t0 + milliseconds(30));
  EXPECT_EQ(input.Arrived(t0 + milliseconds(31)), 0u);
  EXPECT_EQ(input.Arrived(t0 + milliseconds(32)), 1u);
}

TEST(PacedInput, WithoutPacingEverythingMayBeReadAtOnce) {
  PacedInput input(Clock::duration::zero());
  input.LineBusy(t0);
  // A zero character time gives no count to work out, so the largest size stands for "no limit".
  EXPECT_EQ(input.Arrived(t0), std::numeric_limits<std::size_t>::max());
  EXPECT_EQ(input.NextDue(), t0);
  input.Took(4096, 10);
  EXPECT_TRUE(input.Watching());
}

}  // namespace
}  // namespace halverin::sim
