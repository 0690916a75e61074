// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic information: with "AI1;" the radio reports with an "IF" answer
// every change the operator makes at the front panel (the dial, the channel
// knob, the transmit key, a running scan); what came down the line is not
// reported. Also the command log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/radio_model.h"

namespace halverin::sim {
namespace {

std::string FrequencyOfAnswer(const std::string& answer) { return answer.substr(2, 11); }

class AutoInformation : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(radio_.Receive("AI1;"), "") << "switching it on is no change to report";
  }
  RadioModel radio_;
};

TEST(AutoInformationOff, ChangesAreNotReported) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive("md3;fa00007000000;"), "");
  EXPECT_EQ(radio.OperatorTurnsDial(5), "");
  EXPECT_EQ(radio.State().vfo_a_hz, 7'000'050);
}

// The computer that sent a command knows what it asked for: only what the
// operator does at the front panel is reported by itself.
TEST_F(AutoInformation, CommandsFromTheLineAreNotReported) {
  for (const char* command : {"md3;", "FL009002;", "pt02;", "up;", "fr1;", "rt1;"}) {
    SCOPED_TRACE(command);
    const std::string before = radio_.Receive("IF;") + radio_.Receive("FL;PT;");
    EXPECT_EQ(radio_.Receive(command), "");
    EXPECT_NE(radio_.Receive("IF;") + radio_.Receive("FL;PT;"), before) << "it did change";
  }
}

TEST_F(AutoInformation, OnlyReadCommandsAreAnswered) {
  const std::string sent = radio_.Receive("md3;IF;FL;");
  ASSERT_EQ(sent.size(), 38u + 9u);
  EXPECT_EQ(sent.substr(29, 1), "3");
  EXPECT_EQ(sent.substr(38), "FL007007;");
}

TEST_F(AutoInformation, ReadingsAndIgnoredSettingsAreNoChange) {
  EXPECT_EQ(radio_.Receive("rc;vr;"), "");
  EXPECT_EQ(radio_.Receive("SM;").size(), 7u);
  radio_.Receive("lk1;");
  EXPECT_EQ(radio_.Receive("fa00007000000;"), "");
  EXPECT_EQ(radio_.State().vfo_a_hz, 14'195'000) << "the locked dial ignores it";
  EXPECT_EQ(radio_.OperatorTurnsDial(3), "") << "and the knob too";
}

TEST_F(AutoInformation, RefusedCommandsAreNotReported) { EXPECT_EQ(radio_.Receive("md0;"), "?;"); }

TEST_F(AutoInformation, TheDialIsReported) {
  const std::string sent = radio_.OperatorTurnsDial(-25);
  EXPECT_EQ(FrequencyOfAnswer(sent), "00014194750");
  EXPECT_EQ(radio_.State().vfo_a_hz, 14'194'750);
}

TEST_F(AutoInformation, TheDialTunesTheVfoInUse) {
  radio_.Receive("fr1;");
  EXPECT_EQ(FrequencyOfAnswer(radio_.OperatorTurnsDial(100)), "00007051000");
  EXPECT_EQ(radio_.State().vfo_a_hz, 14'195'000);
}

TEST_F(AutoInformation, ALockedDialOrMemoryModeChangesNothing) {
  radio_.Receive("lk1;");
  EXPECT_EQ(radio_.OperatorTurnsDial(7), "");
  radio_.Receive("lk0;fr2;");
  EXPECT_EQ(radio_.OperatorTurnsDial(7), "");
  EXPECT_EQ(radio_.State().vfo_a_hz, 14'195'000);
}

TEST_F(AutoInformation, TheChannelKnobAndTransmitKeyAreReported) {
  radio_.Receive("fr2;");
  EXPECT_EQ(radio_.OperatorTurnsChannelKnob(-1).substr(26, 2), "99");
  EXPECT_EQ(radio_.OperatorPressesTransmit(true).substr(28, 1), "1");
  EXPECT_EQ(radio_.OperatorPressesTransmit(true), "");
}

TEST_F(AutoInformation, ASignalMovesTheSMeterWithoutAReport) {
  radio_.SignalChanges(15);
  EXPECT_EQ(radio_.Receive("SM;"), "SM0015;");
  radio_.SignalChanges(99);
  EXPECT_EQ(radio_.Receive("SM;"), "SM0030;");
}

TEST_F(AutoInformation, AScanSkipsEmptyAndLockedOutChannels) {
  TransceiverState& state = radio_.MutableState();
  state.channels[3] = MemoryChannel{false, 7'050'000, 1, false, false, 1};
  state.channels[4] = MemoryChannel{false, 7'060'000, 1, true, false, 1};
  state.channels[6] = MemoryChannel{false, 7'070'000, 1, false, false, 1};
  radio_.Receive("mc 03;fr2;sc1;");
  EXPECT_EQ(radio_.ScanStep().substr(26, 2), "06");
  EXPECT_EQ(radio_.ScanStep().substr(26, 2), "03");
}

TEST_F(AutoInformation, AScanOnAVfoMovesItAKilohertz) {
  EXPECT_EQ(radio_.ScanStep(), "") << "no scan running";
  radio_.Receive("sc1;");
  EXPECT_EQ(FrequencyOfAnswer(radio_.ScanStep()), "00014196000");
  radio_.Receive("tx;");
  EXPECT_EQ(radio_.ScanStep(), "") << "transmitting stopped the scan";
}

TEST_F(AutoInformation, SwitchedOffItReportsNoMore) {
  EXPECT_EQ(radio_.Receive("AI0;"), "");
  EXPECT_EQ(radio_.Receive("md3;"), "");
}

TEST(CommandLog, KeepsEveryCommandAsReceived) {
  RadioModel radio;
  radio.Receive("md3;IF;;SL; S");
  radio.Receive("H;zz;");
  EXPECT_EQ(radio.CommandLog(), (std::vector<std::string>{"md3", "IF", "SL", "SH", "zz"}));
  EXPECT_EQ(radio.TakeCommandLog().size(), 5u);
  EXPECT_TRUE(radio.CommandLog().empty());
  radio.Receive("id;");
  EXPECT_EQ(radio.CommandLog(), (std::vector<std::string>{"id"}));
}

// The power switch: off, the radio hears and says nothing; on again, it has
// kept its settings but comes up with automatic information off, and a
// command cut off by the switch is not finished by what follows.
TEST_F(AutoInformation, APowerCycleSwitchesItOffAndKeepsTheSettings) {
  ASSERT_EQ(radio_.Receive("fa00007000000;"), "");
  radio_.Receive("md");
  radio_.SwitchOff();
  EXPECT_FALSE(radio_.SwitchedOn());
  EXPECT_EQ(radio_.Receive("IF;FL;"), "") << "nothing answered while off";
  EXPECT_EQ(radio_.OperatorTurnsDial(5), "") << "nothing reported while off";
  radio_.SwitchOn();
  EXPECT_TRUE(radio_.SwitchedOn());
  EXPECT_FALSE(radio_.State().auto_info);
  EXPECT_EQ(radio_.Receive("3;"), "?;") << "the half command before the switch is gone";
  EXPECT_EQ(radio_.State().mode_a, 2);
  EXPECT_EQ(radio_.OperatorTurnsDial(1), "") << "automatic information is off";
  EXPECT_EQ(radio_.State().vfo_a_hz, 7'000'060) << "the settings were kept";
  ASSERT_EQ(radio_.Receive("AI1;"), "");
  EXPECT_EQ(FrequencyOfAnswer(radio_.OperatorTurnsDial(1)), "00007000070");
}

}  // namespace
}  // namespace halverin::sim
