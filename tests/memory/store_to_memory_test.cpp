// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "screens/screen_writes.h"
#include "support/key_script.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;

// The radio of the worked example: 14.025 MHz CW on channel 05, tone 01.
IfParts Channel05(char split = '0') {
  IfParts r;
  r.frequency = "00014025000";
  r.channel = "05";
  r.mode = '3';
  r.split = split;
  r.tone = "01";
  return r;
}

IfParts Channel12Tone08() {
  IfParts r;
  r.frequency = "00021300000";
  r.channel = "12";
  r.mode = '4';
  r.tone = "08";
  return r;
}

struct StoreCase {
  const char* name;
  IfParts radio;
  Keys keys;
  std::string pending;  // what the C key leaves for the dispatcher
};

void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << KeysText(c.keys) << " -> " << c.pending;
}

class StoreToMemoryCommands : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreToMemoryCommands, LeaveTheMemoryWritesAheadOfIfAndThePoll) {
  const StoreCase& c = GetParam();
  Scenario s;
  StartWith(s, IfAnswer(c.radio), c.keys);
  s.Run();
  EXPECT_TRUE(s.wait.script.empty()) << "every key taken";
  ASSERT_FALSE(s.port.writes.empty());
  EXPECT_EQ(s.port.writes.back(), c.pending + "IF;" + std::string(kPollSent));
  EXPECT_EQ(CommandsSent(s), Sent{c.pending + "IF;"});
}

const Key kEsc = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    StoreToMemory, StoreToMemoryCommands,
    testing::Values(
        StoreCase{"DumpSplitOffNo", Channel05(), Chars("CDN"),
                  "MW0 050000000000030001 ;MW0 050001402500030001 ;"},
        StoreCase{"DumpLowerCaseKeys", Channel05(), Chars("cdn"),
                  "MW0 050000000000030001 ;MW0 050001402500030001 ;"},
        StoreCase{"DumpSplitOffYesWarnsThenNo", Channel05(), Chars("CDYyN"),
                  "MW0 050000000000030001 ;MW0 050001402500030001 ;"},
        StoreCase{"DumpSplitOnYes", Channel05('1'), Chars("CDY"), "MW1 050001402500030101 ;"},
        StoreCase{"DumpSplitOnNo", Channel05('1'), Chars("CDn"), "MW1 050001402500030001 ;"},
        StoreCase{"DumpToneQuestionDropsOtherKeys", Channel05(),
                  Keys{"C", "D", "x", kEsc, "\r", Fn(1), "1", "n"},
                  "MW0 050000000000030001 ;MW0 050001402500030001 ;"},
        StoreCase{"FirstQuestionDropsOtherKeys", Channel05(),
                  Keys{"C", kEsc, "x", "\r", ExtendedKey(scan::Up), Fn(4), " ", "N", "Y", "d", "N"},
                  "MW0 050000000000030001 ;MW0 050001402500030001 ;"},
        StoreCase{"Keyed7_05Mode1", Channel12Tone08(), Chars("CK7.05\r1"),
                  "MW0 120000000000010008 ;MW0 120000705000010008 ;"},
        StoreCase{"KeyedLowerCaseAfterOtherKeys", Channel12Tone08(),
                  Keys{"C", kEsc, "k"} + Chars("7.05\r1"),
                  "MW0 120000000000010008 ;MW0 120000705000010008 ;"},
        StoreCase{"KeyedEnterAloneMode2TakesTheRadiosFrequency", Channel12Tone08(), Chars("CK\r2"),
                  "MW0 120000000000020008 ;MW0 120002130000020008 ;"},
        StoreCase{"KeyedNoUsableFrequencyTakesTheRadiosFrequency", Channel12Tone08(),
                  Chars("CK0.05\r6"), "MW0 120000000000060008 ;MW0 120002130000060008 ;"},
        StoreCase{"KeyedEightCharactersEndTheEntry", Channel12Tone08(), Chars("CK14.195123"),
                  "MW0 120000000000030008 ;MW0 120001419512030008 ;"},
        StoreCase{"KeyedModeQuestionDropsOtherKeys", Channel12Tone08(),
                  Keys{"C", "K", "\r", "0", "7", "x", Fn(5), "5"},
                  "MW0 120000000000050008 ;MW0 120002130000050008 ;"},
        // Keyed values never carry split or tone, whatever the radio has on.
        StoreCase{"KeyedWithSplitAndToneOnStillWritesBoth",
                  [] {
                    IfParts r = Channel12Tone08();
                    r.split = '1';
                    r.tone_on = '1';
                    return r;
                  }(),
                  Chars("CK3.5\r3"), "MW0 120000000000030008 ;MW0 120000350000030008 ;"}),
    [](const testing::TestParamInfo<StoreCase>& param_info) {
      return std::string(param_info.param.name);
    });

void ExpectQuestion(const Scenario& s, int col, const std::string& text) {
  EXPECT_TRUE(Shows(s.screen, {13, col, text, 15, 3}));
}

void ExpectPromptRowCleared(const Scenario& s) {
  EXPECT_TRUE(Shows(s.screen, {13, 1, std::string(80, ' '), 3, 3}));
}

const std::string kFirstQuestion = "(D)UMP ACTIVE VFO OR (K)EYED IN FREQ. TO MEMORY ?";
const std::string kToneQuestion = " Store displayed PL Tone  (Y)es  (N)o  ?";
const std::string kSplitWarning = " Split must be on to store tone ";

TEST(StoreToMemoryScreen, FirstQuestionIsWrittenOverTheRowAndAgainAfterOtherKeys) {
  Scenario s;
  StartWith(s, IfAnswer(Channel05()), {});
  s.Then([&] { WriteAt(s.screen, 13, 1, 14, 1, std::string(80, 'z')); });
  s.Press("C");
  s.Then([&] {
    ExpectQuestion(s, 2, kFirstQuestion);
    EXPECT_EQ(s.Text(13, 1, 1), "z") << "the row is not cleared first";
    EXPECT_EQ(s.Text(13, 51, 30), std::string(30, 'z'));
    EXPECT_EQ(s.beeper.beeps, 0);
    WriteAt(s.screen, 13, 2, 14, 1, std::string(49, 'y'));
  });
  s.Press(kEsc);
  s.Then([&] {
    ExpectQuestion(s, 2, kFirstQuestion);
    EXPECT_EQ(s.beeper.beeps, 0) << "dropped without a sound";
  });
  s.Type("DN");
  s.Then([&] { ExpectPromptRowCleared(s); });
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
}

// Every answer from the radio repaints the prompt row; the questions come back.
TEST(StoreToMemoryScreen, QuestionsStayInSightWhenAnswersArrive) {
  Scenario s;
  StartWith(s, IfAnswer(Channel05()), Chars("C"));
  s.RadioSends(IfAnswer(Channel05()));
  s.Then([&] { ExpectQuestion(s, 2, kFirstQuestion); });
  s.Type("D");
  s.RadioSends(IfAnswer(Channel05()));
  s.Then([&] { ExpectQuestion(s, 1, " " + kToneQuestion); });
  s.Type("Y");
  s.RadioSends(IfAnswer(Channel05()));
  s.Then([&] {
    ExpectQuestion(s, 1, " " + kToneQuestion);
    EXPECT_TRUE(Shows(s.screen, {13, 46, kSplitWarning, 15, 4}));
  });
  s.Type("N");
  s.Run();
  EXPECT_EQ(CommandsSent(s), Sent{"MW0 050000000000030001 ;MW0 050001402500030001 ;IF;"});
}

TEST(StoreToMemoryScreen, ToneQuestionOnACyanRowThenTheWarningBesideIt) {
  Scenario s;
  StartWith(s, IfAnswer(Channel05()), Chars("CD"));
  s.Then([&] {
    ExpectQuestion(s, 1, " " + kToneQuestion + std::string(39, ' '));
    EXPECT_EQ(s.beeper.beeps, 0);
  });
  s.Type("Y");
  s.Then([&] {
    ExpectQuestion(s, 2, kToneQuestion + "    ");
    EXPECT_TRUE(Shows(s.screen, {13, 46, kSplitWarning, 15, 4}));
    EXPECT_EQ(s.beeper.beeps, 2);
    EXPECT_EQ(s.screen.CursorCol(), 42) << "behind the question";
  });
  s.Type("y");
  s.Then([&] { EXPECT_EQ(s.beeper.beeps, 4) << "the same warning again"; });
  s.Type("N");
  s.Then([&] { ExpectPromptRowCleared(s); });
  s.Run();
  EXPECT_EQ(CommandsSent(s), Sent{"MW0 050000000000030001 ;MW0 050001402500030001 ;IF;"});
}

TEST(StoreToMemoryScreen, SplitOnTakesTheToneWithoutAWarning) {
  Scenario s;
  StartWith(s, IfAnswer(Channel05('1')), Chars("CDY"));
  s.Then([&] {
    ExpectPromptRowCleared(s);
    EXPECT_EQ(s.beeper.beeps, 0);
  });
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
}

// The dump takes the radio as it stands when the tone question is answered.
TEST(StoreToMemoryState, DumpTakesTheStateOfTheAnswerBeforeTheToneKey) {
  IfParts moved = Channel05('1');
  moved.frequency = "00007001000";
  moved.channel = "31";
  moved.mode = '1';
  moved.tone = "17";
  Scenario s;
  StartWith(s, IfAnswer(Channel05()), Chars("CD"));
  s.RadioSends(IfAnswer(moved));
  s.Type("Y");
  s.Run();
  EXPECT_EQ(CommandsSent(s), Sent{"MW1 310000700100010117 ;IF;"});
  EXPECT_EQ(s.beeper.beeps, 0) << "split was on when Y came";
}

// The keyed frequency is held apart from answers; channel and tone number are
// taken when the mode is chosen.
TEST(StoreToMemoryState, KeyedKeepsItsFrequencyAndTakesChannelAndToneAtTheEnd) {
  IfParts moved = Channel12Tone08();
  moved.frequency = "00028500000";
  moved.channel = "44";
  moved.tone = "22";
  Scenario s;
  StartWith(s, IfAnswer(Channel12Tone08()), Chars("CK\r"));
  s.RadioSends(IfAnswer(moved));
  s.Type("2");
  s.Run();
  EXPECT_EQ(CommandsSent(s), Sent{"MW0 440000000000020022 ;MW0 440002130000020022 ;IF;"});
}

TEST(StoreToMemoryScreen, KeyedPathClearsTheRowAndAsksFrequencyThenMode) {
  Scenario s;
  StartWith(s, IfAnswer(Channel12Tone08()), Chars("CK"));
  s.Then([&] {
    ExpectQuestion(s, 2, "ENTER FREQUENCY (use one decimal pt) :");
    EXPECT_TRUE(Shows(s.screen, {13, 1, " ", 3, 3})) << "the row was cleared first";
    EXPECT_TRUE(Shows(s.screen, {13, 40, std::string(41, ' '), 3, 3}));
    EXPECT_EQ(s.beeper.beeps, 1);
  });
  s.Type("7.05\r");
  s.Then([&] {
    ExpectQuestion(s, 2, "MODE:  (1) LSB   (2) USB   (3) CW   (4) FM   (5) AM   (6) FSK  ?");
    EXPECT_EQ(s.beeper.beeps, 3);
  });
  s.Type("1");
  s.Then([&] { ExpectPromptRowCleared(s); });
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
}

// The tone number shown is the one last taken on an FM VFO or a memory
// channel; it outlives a change to CW, where the answers' tone field is not
// taken. Never shown at all, the tone field of the last answer stands in.
TEST(StoreToMemoryState, ToneNumberIsTheOneLastShownElseTheAnswersOwn) {
  IfParts fm = Channel05();
  fm.mode = '4';
  fm.tone = "08";
  IfParts cw = Channel05();
  cw.tone = "15";
  Scenario shown;
  StartWith(shown, IfAnswer(fm), {});
  shown.RadioSends(IfAnswer(cw));
  shown.Type("CDN");
  shown.Run();
  EXPECT_EQ(CommandsSent(shown), Sent{"MW0 050000000000030008 ;MW0 050001402500030008 ;IF;"});

  Scenario never;
  StartWith(never, IfAnswer(cw), Chars("CK\r1"));
  never.Run();
  EXPECT_EQ(CommandsSent(never), Sent{"MW0 050000000000010015 ;MW0 050001402500010015 ;IF;"});
}

// Before the radio's first status answer there is no mode to dump: the
// radio is asked for its state and the C key is abandoned, its own letter
// going out with the next poll. The keyed path needs no mode of the radio
// and sends what the empty state gives.
TEST(StoreToMemoryState, BeforeAnyStatusAnswerTheDumpAsksForOne) {
  Scenario s;
  StartWith(s, "FL00", Chars("CDY"));  // an answer begun: the radio is heard
  s.Then([&] { EXPECT_EQ(s.beeper.beeps, 2) << "no split reported: no tone"; });
  s.Type("N").Type("CK\r4").Type("M");
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(s.WritesAfterStartUp(),
            (Sent{std::string(kPollSent), "if;", "C" + std::string(kPollSent),
                  "MW0 00000000000400 ;MW0 0000400 ;IF;" + std::string(kPollSent),
                  "sm;" + std::string(kPollSent)}));
}

// A radio never heard at all: the handling of the start-up is still in
// force, so the COM-port error dialog comes and nothing is stored.
TEST(StoreToMemoryState, ARadioNeverHeardGetsThePortDialog) {
  Scenario s;
  StartWith(s, "", Chars("CDN"));
  s.Then([&] {
    EXPECT_EQ(s.Text(16, 23, 35), " Press C to continue or Q to quit. ");
    EXPECT_FALSE(s.port.IsOpen());
  });
  s.Type("Q");
  EXPECT_EQ(s.Run(), 1);
  EXPECT_EQ(s.WritesAfterStartUp(), Sent{std::string(kPollSent)});
}

}  // namespace
}  // namespace halverin::test
