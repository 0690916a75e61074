// SPDX-License-Identifier: GPL-3.0-or-later
// The keys against the stand-in transceiver: what they send must be taken by
// the radio and have the effect the operator asked for.
#include <gtest/gtest.h>

#include "support/key_script.h"

namespace halverin::test {
namespace {

const Key kUp = ExtendedKey(72), kRight = ExtendedKey(77);

// The simulated radio is attached before the keys are scripted. After() plays the script and hands
// back a reference, so the Radio has to outlive its use.
struct Radio {
  Scenario s;
  explicit Radio(const Keys& keys) {
    s.WithSimulatedRadio();
    StartWith(s, "", keys);
  }
  const sim::TransceiverState& After() {
    s.Run();
    return s.radio.State();
  }
};

TEST(KeysOnTheRadio, FineTuningTogglesWithTheSharedFlipFlop) {
  Radio on({"W"});
  EXPECT_TRUE(on.After().fine_on);
  Radio off({"I", "w"});
  const auto& state = off.After();
  EXPECT_TRUE(state.aip_on);
  EXPECT_FALSE(state.fine_on);
}

TEST(KeysOnTheRadio, DialogsAndEntrySetWhatWasChosen) {
  // The digits typed in a dialog are choices, not the stored values: 5 after P ends as pitch 12.
  Radio r(Keys{Fn(4), "3"} + Chars("F24P5A7.1\r"));
  const auto& state = r.After();
  EXPECT_EQ(state.mode_a, 3);
  EXPECT_EQ(state.filter_883, 7);
  EXPECT_EQ(state.filter_455, 9);
  EXPECT_EQ(state.cw_pitch, 12);
  EXPECT_EQ(state.vfo_a_hz, 7'100'000);
}

TEST(KeysOnTheRadio, TuningStepsTheVfoItselfWithRitOn) {
  sim::TransceiverState start;
  start.rit_on = true;
  start.offset_hz = 120;
  Radio r({kRight, kRight, kUp});
  // The start state goes in after the keys are scripted but before After() plays them, so the keys
  // act on it.
  r.s.radio.MutableState() = start;
  // From 14,195,000 the three keys add 1,000 Hz. The offset of 120 stays out of the sum.
  EXPECT_EQ(r.After().vfo_a_hz, 14'196'000);
}

TEST(KeysOnTheRadio, CopyGivesVfoBTheFrequencyAndModeAndStaysOnA) {
  sim::TransceiverState start;
  start.rit_on = true;
  start.offset_hz = -500;
  start.mode_a = 3;
  Radio r({"="});
  r.s.radio.MutableState() = start;
  const auto& state = r.After();
  // The offset of -500 is not folded into the copy, or this would be 14,194,500.
  EXPECT_EQ(state.vfo_b_hz, 14'195'000);
  EXPECT_EQ(state.mode_b, 3);
  EXPECT_EQ(state.rx_function, sim::Function::VfoA);
}

}  // namespace
}  // namespace halverin::test
