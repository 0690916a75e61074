// SPDX-License-Identifier: GPL-3.0-or-later
// The answers the radio sends, in the exact layouts the program reads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "simulator/radio_model.h"

namespace halverin::sim {
namespace {

// Characters first..last of an answer, counted from 1 as the program does.
std::string At(const std::string& answer, std::size_t first, std::size_t last) {
  // Both ends are included: At(answer, 19, 23) takes five characters, starting at index 18.
  return answer.substr(first - 1, last - first + 1);
}

// The radio as it comes out of the box: VFO A on 14.195 MHz USB, VFO B on
// 7.050 MHz LSB, tone 08, both filters 2.7 kHz, pitch 700 Hz.
const std::string kIfAtStart =
    "IF"
    "00014195000"  // 3-13 frequency
    "     "        // 14-18
    "+0000"        // 19-23 offset
    "0"            // 24 RIT
    "0"            // 25 XIT
    " "            // 26
    "00"           // 27-28 memory channel
    "0"            // 29 receiving
    "2"            // 30 USB
    "0"            // 31 VFO A
    "0"            // 32 scan
    "0"            // 33 split
    "0"            // 34 tone
    "08"           // 35-36 tone number
    " "            // 37
    ";";

struct ReadCase {
  const char* sent;
  const char* answer;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the command as the
// parameter; without it a failure would print the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.sent; }

class ReadCommands : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCommands, AnswerInTheirLayout) {
  // Each case gets a fresh radio, so set commands such as "FA00007000000;" cannot change what
  // another case reads.
  RadioModel radio;
  EXPECT_EQ(radio.Receive(GetParam().sent), GetParam().answer) << "sent " << GetParam().sent;
}

INSTANTIATE_TEST_SUITE_P(AtStart, ReadCommands,
                         testing::Values(ReadCase{"FA;", "FA00014195000;"},
                                         ReadCase{"FB;", "FB00007050000;"},
                                         ReadCase{"FL;", "FL007007;"}, ReadCase{"PT;", "PT06;"},
                                         ReadCase{"SL;", "SL00;"}, ReadCase{"SH;", "SH00;"},
                                         ReadCase{"ID;", "ID010;"}, ReadCase{"RM;", "RM00000;"},
                                         ReadCase{"AI;", "AI0;"}, ReadCase{"MD;", "MD2;"},
                                         ReadCase{"FR;", "FR0;"}, ReadCase{"TN;", "TN08;"},
                                         ReadCase{"MC;", "MC 00;"}, ReadCase{"LK;", "LK0;"},
                                         // Set commands answer nothing.
                                         ReadCase{"FA00007000000;", ""}, ReadCase{"md3;", ""},
                                         ReadCase{"vr;", ""}, ReadCase{"rc;", ""}));

TEST(InformationAnswer, HasTheFullLayoutAtStart) {
  RadioModel radio;
  const std::string answer = radio.Receive("IF;");
  // Two letters, the fields up to position 37 and the semicolon make 38; the other tests use this
  // length to find where the next answer begins.
  EXPECT_EQ(answer.size(), 38u);
  EXPECT_EQ(answer, kIfAtStart);
}

TEST(InformationAnswer, CommandLettersAreTakenInAnyCase) {
  for (const char* sent : {"if;", "If;", "iF;"}) {
    RadioModel radio;
    EXPECT_EQ(radio.Receive(sent), kIfAtStart) << sent;
  }
  RadioModel radio;
  // Both commands are sets and answer nothing, so their effect is checked in the state.
  radio.Receive("fa00007000000;Md3;");
  EXPECT_EQ(radio.State().vfo_a_hz, 7'000'000);
  EXPECT_EQ(radio.State().mode_a, 3);
}

TEST(InformationAnswer, AnswersOnlyWhenTheSemicolonArrives) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive("I"), "");
  EXPECT_EQ(radio.Receive("F"), "");
  // The semicolon completes the "IF" sent in two pieces, while "FL" waits for the semicolon of the
  // next call.
  EXPECT_EQ(radio.Receive(";FL"), kIfAtStart);
  EXPECT_EQ(radio.Receive(";"), "FL007007;");
}

TEST(StatusPoll, AnswersEachReadInTheOrderAsked) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive("FL;PT;SL; SH;IF;"), "FL007007;PT06;SL00;SH00;" + kIfAtStart);
}

TEST(StatusPoll, FollowsTheKeysCommandSentAheadOfIt) {
  RadioModel radio;
  const std::string sent = radio.Receive("md3;IF;FL;PT;SL; SH;IF;");
  // The md3 answers nothing, so the first IF answer starts the text and must already show mode 3.
  // The four short answers take 9 + 5 + 5 + 5 = 24 characters, and the second IF answer fills the
  // last 38.
  ASSERT_EQ(sent.size(), 38u + 24u + 38u);
  EXPECT_EQ(At(sent, 30, 30), "3");
  EXPECT_EQ(sent.substr(38, 24), "FL007007;PT06;SL00;SH00;");
}

TEST(ErrorReply, UnknownOrMalformedCommandsGetQuestionMark) {
  RadioModel radio;
  // Five ways to be refused, each with its own "?;": unknown letters, a single letter, a digit in
  // front, a parameter IF does not take, and a frequency of three digits instead of eleven.
  EXPECT_EQ(radio.Receive("ZZ;q;1A;IF1;FA123;"), "?;?;?;?;?;");
  // An overlong command still gets a single "?;", not one for each part of it.
  EXPECT_EQ(radio.Receive(std::string(500, 'x') + ";"), "?;");
  EXPECT_EQ(radio.Receive("IF;"), kIfAtStart) << "the radio goes on after garbage";
}

// The fields of the "IF" answer for situations set up by commands.
struct IfCase {
  const char* name;
  const char* setup;
  // Positions in the answer as At takes them: counted from 1, with both ends included.
  std::size_t first, last;
  const char* expected;
};

void PrintTo(const IfCase& c, std::ostream* os) { *os << c.name; }

class InformationFields : public testing::TestWithParam<IfCase> {};

TEST_P(InformationFields, ArePlacedWhereTheProgramReadsThem) {
  RadioModel radio;
  // With this channel in use the answer shows mode 3 and function 2, "32" at 30-31, then tone on
  // with number 12, "112" at 34-36.
  radio.MutableState().channels[5] = MemoryChannel{false, 14'025'000, 3, false, true, 12};
  // Emptied by a zero-frequency write that still carried the tone flag.
  radio.MutableState().channels[6] = MemoryChannel{false, 0, 3, false, true, 12};
  // What the setup itself answers is dropped; the checks look only at the IF answer that follows.
  radio.Receive(GetParam().setup);
  const std::string answer = radio.Receive("IF;");
  // Stops here on a wrong length, since At would throw on an answer shorter than the first
  // position.
  ASSERT_EQ(answer.size(), 38u);
  EXPECT_EQ(At(answer, GetParam().first, GetParam().last), GetParam().expected) << answer;
}

// Expected values follow from the starting state and the setup. Each RU or RD moves the offset by
// 20 Hz, so six RU give +0120 and, with RIT on, 14195120 while receiving. Two RD with XIT on give
// "-0040" followed by RIT 0 and XIT 1, and leave the receive frequency alone. After "FT1;TX;" the
// radio sends on VFO B, so 29-31 read "111": transmitting, LSB, VFO B. An empty channel stays at
// zero even with RIT on, as an offset added to it would look like a real frequency.
INSTANTIATE_TEST_SUITE_P(
    Situations, InformationFields,
    testing::Values(
        IfCase{"VfoBFrequency", "FR1;", 3, 13, "00007050000"},
        IfCase{"VfoBFunction", "FR1;", 31, 31, "1"}, IfCase{"VfoBMode", "FR1;", 30, 30, "1"},
        IfCase{"RitShiftsTheFrequency", "RT1;RU;RU;RU;RU;RU;RU;", 3, 13, "00014195120"},
        IfCase{"RitOffset", "RT1;RU;RU;RU;RU;RU;RU;", 19, 23, "+0120"},
        IfCase{"RitFlag", "RT1;", 24, 25, "10"},
        IfCase{"XitLeavesTheReceiveFrequency", "XT1;RD;RD;", 3, 13, "00014195000"},
        IfCase{"XitNegativeOffset", "XT1;RD;RD;", 19, 25, "-004001"},
        IfCase{"MemoryFrequency", "MC 05;FR2;", 3, 13, "00014025000"},
        IfCase{"MemoryChannel", "MC 05;FR2;", 27, 28, "05"},
        IfCase{"MemoryModeAndFunction", "MC 05;FR2;", 30, 31, "32"},
        IfCase{"MemoryTone", "MC 05;FR2;", 34, 36, "112"},
        IfCase{"EmptyChannelIsAllZeros", "MC 06;FR2;", 3, 13, "00000000000"},
        IfCase{"EmptyChannelHasNoTone", "MC 06;FR2;", 34, 34, "0"},
        IfCase{"EmptyChannelStaysZeroWithRit", "MC 06;FR2;RT1;RU;", 3, 13, "00000000000"},
        IfCase{"SplitWhenTransmittingOnTheOtherVfo", "FT1;", 33, 33, "1"},
        IfCase{"SimplexAgainAfterFr", "FT1;FR0;", 33, 33, "0"},
        IfCase{"TransmitShowsTheTransmitVfo", "FT1;TX;", 3, 13, "00007050000"},
        IfCase{"TransmitFlagAndFunction", "FT1;TX;", 29, 31, "111"},
        IfCase{"RitDoesNotShiftTheTransmitter", "RT1;RU;TX;", 3, 13, "00014195000"},
        IfCase{"XitShiftsTheTransmitter", "XT1;RU;TX;", 3, 13, "00014195020"},
        IfCase{"Scan", "SC1;", 32, 32, "1"}, IfCase{"VfoToneNumber", "TN13;", 35, 36, "13"},
        IfCase{"FmMode", "MD4;", 30, 30, "4"}),
    [](const testing::TestParamInfo<IfCase>& param_info) {
      // GoogleTest builds the test name from this, so each case name must be unique and hold only
      // letters, digits and underscores.
      return std::string(param_info.param.name);
    });

TEST(Readings, SMeterAndMeterFollowTransmitAndReceive) {
  RadioModel radio;
  // In order: the S-meter while receiving, the SM reading while transmitting, then the values read
  // with RM1, RM2 and RM3. All five differ, so a mix-up shows in the answers.
  radio.MutableState().readings = Readings{17, 25, 4, 11, 6};
  EXPECT_EQ(radio.Receive("SM;"), "SM0017;");
  // "RM1;" only selects the meter and answers nothing; the plain "RM;" reads it. The digit after
  // the letters is the selected meter and the last four are its value.
  EXPECT_EQ(radio.Receive("RM1;RM;"), "RM10000;") << "no SWR without a carrier";
  // TX has to come first: the same RM1 selection that read zero while receiving now gives 4. RM0
  // selects no reading, so it gives zeros even while transmitting.
  EXPECT_EQ(radio.Receive("TX;SM;RM;RM2;RM;RM3;RM;RM0;RM;"),
            "SM0025;RM10004;RM20011;RM30006;RM00000;");
}

}  // namespace
}  // namespace halverin::sim
