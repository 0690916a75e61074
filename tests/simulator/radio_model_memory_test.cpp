// SPDX-License-Identifier: GPL-3.0-or-later
// Memory channels: written with "MW", read back with "MR", recalled with
// "MC" and "FR2".
#include <gtest/gtest.h>

#include <string>

#include "simulator/radio_model.h"

namespace halverin::sim {
namespace {

// Sends memory commands as text to a fresh RadioModel and checks the replies and the stored
// channel. An accepted write answers with an empty string, a refused one with "?;", and one
// Receive call may carry several commands whose answers come back joined. Counted from 0, a write
// holds the split digit at 2, a blank at 3, the channel at 4-5, the frequency at 6-16, the mode at
// 17, two flags at 18 and 19, and the tone number at 20-21.
TEST(MemoryWrite, ThenReadGivesTheChannelBackInTheWriteLayout) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive("MW0 050001402500030112 ;"), "");
  const std::string answer = radio.Receive("mr0 05;");
  EXPECT_EQ(answer, "MR0 050001402500030112 ;");
  EXPECT_EQ(answer.substr(20, 2), "12") << "the program takes the tone number from 21-22";
}

TEST(MemoryWrite, StoresEveryField) {
  RadioModel radio;
  radio.Receive("MW1 990000705000041123 ;");
  // Behind channel 99 the digits divide into 00007050000, 4, 1, 1 and 23.
  EXPECT_EQ(radio.State().channels[99], (MemoryChannel{true, 7'050'000, 4, true, true, 23}));
}

TEST(MemoryWrite, TheClosingBlankMayBeLeftOff) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive("MW0 010001402500030001;"), "");
  EXPECT_EQ(radio.State().channels[1].frequency_hz, 14'025'000);
}

TEST(MemoryWrite, AZeroFrequencyFirstThenTheChannelAsTheStoreCommandSendsIt) {
  RadioModel radio;
  // Mode 5 and tone 30 are there to be replaced: if either write left old fields standing, the
  // checks on the IF answer would show them.
  radio.MutableState().channels[5] = MemoryChannel{false, 21'300'000, 5, false, true, 30};
  radio.Receive("MW0 050000000000030001 ;MW0 050001402500030001 ;mc 05;fr2;");
  const std::string answer = radio.Receive("IF;");
  EXPECT_EQ(answer.substr(2, 11), "00014025000");
  EXPECT_EQ(answer.substr(26, 2), "05");
  // Mode 3 from the write, then 2 for the memory function chosen by "fr2".
  EXPECT_EQ(answer.substr(29, 2), "32");
  EXPECT_EQ(answer.substr(33, 3), "001");
}

TEST(MemoryWrite, AZeroFrequencyEmptiesTheChannel) {
  RadioModel radio;
  radio.Receive("MW0 070001402500030001 ;MW0 070000000000030001 ;mc 07;fr2;");
  EXPECT_EQ(radio.Receive("IF;").substr(0, 13), "IF00000000000");
}

TEST(MemoryWrite, SplitChannelReportsSplitWhenRecalled) {
  RadioModel radio;
  radio.Receive("MW1 120001402500031108 ;mc 12;fr2;");
  EXPECT_EQ(radio.Receive("IF;").substr(32, 1), "1");
}

// In order: too short, one digit missing, split digit 2, no blank after the split digit, mode 0,
// tone 39, and 40 MHz. Comparing the whole state shows that a refused write leaves no field half
// stored.
TEST(MemoryWrite, MalformedOrOutOfRangeWritesAreRefused) {
  for (const char* sent :
       {"MW  ;", "MW0 05000140250003000 ;", "MW2 050001402500030001 ;", "MW0050001402500030001 ;",
        "MW0 050001402500000001 ;", "MW0 050001402500030039 ;", "MW0 050004000000030001 ;"}) {
    RadioModel radio;
    EXPECT_EQ(radio.Receive(sent), "?;") << sent;
    EXPECT_EQ(radio.State(), TransceiverState{}) << sent;
  }
}

TEST(MemoryRead, AChannelNeverWrittenReadsEmpty) {
  RadioModel radio;
  // An empty channel still has mode 2 and tone 01, not zeros.
  EXPECT_EQ(radio.Receive("mr0 33;"), "MR0 330000000000020001 ;");
}

TEST(MemoryRead, AsTheReceiveSourceDialogSendsItWithRecall) {
  RadioModel radio;
  radio.Receive("MW0 050001402500030112 ;mc 05;");
  EXPECT_EQ(radio.Receive("mr0 05;fr2;IF;").substr(0, 24), "MR0 050001402500030112 ;");
  EXPECT_EQ(radio.State().rx_function, Function::Memory);
}

TEST(MemoryRead, MalformedReadsAreRefused) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive("mr ;mr2 05;mr0 5;mr0 100;"), "?;?;?;?;");
}

TEST(MemoryChannel, TheModeCommandOnMemoryChangesTheChannelsMode) {
  RadioModel radio;
  radio.Receive("MW0 050001402500030112 ;mc 05;fr2;md1;");
  EXPECT_EQ(radio.State().channels[5].mode, 1);
  EXPECT_EQ(radio.State().mode_a, 2);
}

TEST(MemoryChannel, UpAndDownOnMemoryWalkTheChannelsAndShowThem) {
  RadioModel radio;
  // Only channel 6 holds a frequency, so seeing 7.05 MHz proves the step from 5; two steps down
  // then lead to 4.
  radio.Receive("MW0 060000705000010001 ;mc 05;fr2;up;");
  EXPECT_EQ(radio.Receive("IF;").substr(2, 11), "00007050000");
  radio.Receive("dn;dn;");
  EXPECT_EQ(radio.Receive("IF;").substr(26, 2), "04");
}

}  // namespace
}  // namespace halverin::sim
