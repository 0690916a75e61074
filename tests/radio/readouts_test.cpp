// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/readouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/command_link.h"
#include "radio/reception.h"
#include "support/display_bench.h"
#include "support/key_script.h"
#include "support/scenario.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

constexpr int kBlack = 0, kLightRed = 12, kWhite = 15;
// Each test below feeds this first: an answer of another kind that completes before any "IF"
// answer makes the parser raise a failure.
const std::string kIf = IfAnswer(IfParts{});

// 0xFE is the square block of the DOS character set. The count must not be negative, as
// std::string would take it for a huge length and throw.
std::string Blocks(int n) { return std::string(n, '\xFE'); }
std::string Dashes(int n) { return std::string(n, '-'); }

TEST(SMeter, ScaleAndFilterHeadingsOnEveryAnswer) {
  DisplayBench b;
  b.Feed(kIf);
  // The white part covers columns 5 to 13 and the red part 14 to 23, so the colour changes above
  // the bar's eighth cell, the first one drawn red.
  EXPECT_TRUE(Shows(b.screen, {3, 5, "s\xC4\xC2\xC4\xC2\xC4\xC2\xC4\xC4", kWhite, kBlack}));
  EXPECT_TRUE(
      Shows(b.screen, {3, 14, "\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xBF", kLightRed, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {3, 24, "  8.83   455", kWhite, kBlack}));
  EXPECT_TRUE(Shows(b.screen,
                    {5, 6, "\xC0\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4 w",
                     kWhite, kBlack}));
}

struct SMeterCase {
  std::string answer;
  int white, red;
};

TEST(SMeter, BarOfTheSmAnswerTwoUnitsABlockRedFrom15) {
  // Odd readings round up: 1 gives one block, and 15 gives eight, of which seven are white and the
  // last is red. Text without a readable number gives an empty bar, not a failure.
  const std::vector<SMeterCase> cases{
      {"SM0015;", 7, 1}, {"SM0030;", 7, 8}, {"SM0001;", 1, 0}, {"SM0014;", 7, 0},
      {"SM0002;", 1, 0}, {"SM0000;", 0, 0}, {"SM;", 0, 0},     {"SM00x5;", 0, 0},
  };
  for (const SMeterCase& c : cases) {
    DisplayBench b;
    b.Feed(kIf + c.answer);
    SCOPED_TRACE(c.answer);
    EXPECT_TRUE(Shows(b.screen, {4, 7, Blocks(c.white), kWhite, kBlack}));
    EXPECT_TRUE(Shows(b.screen, {4, 7 + c.white, Blocks(c.red), kLightRed, kBlack}));
    // The bar area is columns 7 to 22. For SM0015 the bar ends before column 15, which leaves 23 -
    // 15 = 8 blanks.
    const int end = 7 + c.white + c.red;
    EXPECT_TRUE(Shows(b.screen, {4, end, std::string(23 - end, ' '), kBlack, kBlack}));
  }
}

// The rest of the answers to the M key's command and its poll: they wipe the
// S-meter bar, and its poll is answered with the last of them.
const std::string kRestOfPoll = "FL009003;PT06;SL00;SH07;" + kIf;

// A bench whose M key's poll is out, its answers read through the port.
struct PollOut : DisplayBench {
  PollOut() {
    Feed(kIf);
    s.port.Open('1');
    p.state.reception_armed = true;
    p.state.line.Record("sm;", LineSource::Key, s.clock.Now());
    p.state.line.Record(kStatusPoll, LineSource::Poll, s.clock.Now());
  }
};

TEST(SMeter, BarStandsWhileThePollsLastAnswersComeAndTheNextAnswerWipesIt) {
  PollOut b;
  b.s.wait.clock_while_answers_come = &b.s.clock;
  b.s.RadioSends(kRestOfPoll);
  b.s.port.incoming = "SM0015;";
  ReceptionCheck(b.p);
  ASSERT_EQ(b.snaps.pauses.size(), 1u) << "one hold, ended by the answers";
  EXPECT_EQ(b.snaps.pauses[0].what.timeout, kSMeterPause);
  EXPECT_TRUE(b.snaps.pauses[0].what.keyboard) << "keys are read as they come";
  EXPECT_TRUE(Shows(b.snaps.pauses[0].screen, {4, 7, Blocks(7), kWhite, kBlack}));
  EXPECT_EQ(b.s.clock.now, std::chrono::steady_clock::time_point{}) << "no time ran out";
  EXPECT_TRUE(Shows(b.screen, {4, 7, std::string(16, ' '), kBlack, kBlack}));
  EXPECT_FALSE(b.p.state.line.OwesAnything()) << "the answers that came were parsed";
  EXPECT_EQ(b.radio.FlAnswer, "FL009003");
}

// Answers already in when the bar is drawn end the hold at once; with no
// poll out nothing would wipe the bar, so there is nothing to hold it for.
TEST(SMeter, NoHoldWhenThePollsAnswersAreInOrNoPollIsOut) {
  {
    PollOut b;
    b.s.port.incoming = "SM0015;" + kRestOfPoll;
    ReceptionCheck(b.p);
    EXPECT_TRUE(b.snaps.pauses.empty());
    EXPECT_FALSE(b.p.state.line.OwesAnything());
  }
  {
    DisplayBench b;
    b.Feed(kIf + "SM0015;");
    EXPECT_TRUE(b.snaps.pauses.empty());
    EXPECT_TRUE(Shows(b.screen, {4, 7, Blocks(7), kWhite, kBlack}));
  }
}

// A radio that leaves the poll's answers out holds the bar for the bound only.
TEST(SMeter, HoldEndsAfterTheBoundWhenTheAnswersDoNotCome) {
  PollOut b;
  b.s.wait.clock_while_answers_come = &b.s.clock;
  b.s.RadioSends("FL009003;");
  b.s.TimePasses();
  b.s.port.incoming = "SM0015;";
  ReceptionCheck(b.p);
  ASSERT_EQ(b.snaps.pauses.size(), 2u);
  EXPECT_EQ(b.s.clock.now - std::chrono::steady_clock::time_point{}, kSMeterPause);
  EXPECT_EQ(b.radio.FlAnswer, "FL009003");
  EXPECT_TRUE(b.p.state.line.Owes(LineSource::Poll));
}

// Keys typed behind M while its bar stands are read as they come, each a
// read of its own, so a dialog's discard does not take the later one for a
// paste of the first.
TEST(SMeter, KeysTypedDuringTheHoldAreKeptEachInItsOwnRead) {
  PollOut b;
  b.s.wait.clock_while_answers_come = &b.s.clock;
  b.s.Press(Fn(4));
  b.s.Press("3");
  b.s.RadioSends(kRestOfPoll);
  b.s.port.incoming = "SM0015;";
  ReceptionCheck(b.p);
  EXPECT_TRUE(b.s.keyboard.typed.empty());
  ASSERT_EQ(b.p.state.kept_keys.Count(), 2u);
  EXPECT_EQ(b.p.state.kept_keys.Take(b.s.keyboard), Fn(4));
  b.p.state.kept_keys.DropStale(b.s.keyboard);
  EXPECT_EQ(b.p.state.kept_keys.Take(b.s.keyboard), "3") << "typed after F4";
}

TEST(SMeter, ALoneSemicolonIsNotAnSMeterAnswer) {
  DisplayBench b;
  b.Feed(kIf + ";");
  EXPECT_TRUE(b.snaps.pauses.empty());
}

struct MeterCase {
  std::string answer;
  int row, col, length;  // the bar during the pause
  // First of the 15 cells wiped for this meter; kinds 1 and 3 start their bar one cell further
  // right.
  int wipe_col;
};

TEST(MeterReading, BarOfItsKindDuringThePauseThenWiped) {
  const std::vector<MeterCase> cases{
      {"RM10009;", 6, 10, 5, 9},    // SWR
      {"RM20030;", 6, 11, 15, 11},  // COMP
      {"RM30004;", 7, 6, 2, 5},     // ALC
      {"RM10000;", 6, 10, 0, 9},
      // At the top of the scale each bar ends where its wipe ends.
      {"RM10030;", 6, 10, 14, 9},
      {"RM20030;", 6, 11, 15, 11},
      {"RM30030;", 7, 6, 14, 5},
  };
  for (const MeterCase& c : cases) {
    PollOut b;
    // Whatever stood in the bar area before (a scale label) is wiped.
    b.screen.Locate(c.row, c.wipe_col);
    b.screen.Print(std::string(16, 'x'));
    b.Feed(c.answer);
    SCOPED_TRACE(c.answer);
    ASSERT_EQ(b.snaps.pauses.size(), 1u);
    EXPECT_EQ(b.snaps.pauses[0].what.timeout, kMeterPause);
    const TextScreen& during = b.snaps.pauses[0].screen;
    const int blank_before = c.col - c.wipe_col;
    EXPECT_TRUE(Shows(during, {c.row, c.wipe_col, std::string(blank_before, ' '), kBlack, kBlack}));
    EXPECT_TRUE(Shows(during, {c.row, c.col, Dashes(c.length), kWhite, kBlack}));
    const int after_bar = c.col + c.length;
    EXPECT_TRUE(Shows(
        during, {c.row, after_bar, std::string(c.wipe_col + 15 - after_bar, ' '), kBlack, kBlack}));
    EXPECT_TRUE(Shows(b.screen, {c.row, c.wipe_col, std::string(15, ' '), kBlack, kBlack}));
    EXPECT_EQ(b.screen.At(c.row, c.wipe_col + 15).ch, 'x') << "nothing beyond the area";
  }
}

TEST(MeterReading, OtherKindsAndOtherAnswersDrawNothingAndDoNotPause) {
  for (const std::string answer : {"RM40009;", "RM;", "FL009003;", "ID009;", "SH07;"}) {
    PollOut b;
    const TextScreen before = b.screen;
    b.Feed(answer);
    SCOPED_TRACE(answer);
    EXPECT_TRUE(b.snaps.pauses.empty());
    for (int row : {6, 7}) EXPECT_EQ(b.screen.Text(row, 5, 21), before.Text(row, 5, 21));
  }
}

struct PassbandCase {
  std::string sh, sl;
  int low_eaten, high;
};

TEST(Passband, SlopeAroundTheRedCentre) {
  // Up to code 22 the low side loses half the SL code rounded up, and the high side half the SH
  // code rounded down: SL21 blackens 11 cells, SH21 leaves 11 - 10 = 1. Without answers both sides
  // have their full 11 cells.
  const std::vector<PassbandCase> cases{
      {"SH07;", "SL00;", 0, 8},  {"SH12;", "SL12;", 6, 5},  {"", "", 0, 11},
      {"SH00;", "SL00;", 0, 11}, {"SH22;", "SL21;", 11, 0}, {"SH21;", "SL01;", 1, 1},
      {"SH30;", "SL05;", 3, 4},
  };
  for (const PassbandCase& c : cases) {
    DisplayBench b;
    b.Feed(kIf + c.sh + c.sl);
    SCOPED_TRACE(c.sh + c.sl);
    const TextScreen& s = b.screen;
    EXPECT_TRUE(Shows(s, {7, 40, "LO-", kWhite, kBlack}));
    EXPECT_TRUE(Shows(s, {7, 43, "SLOPE", kLightRed, kBlack}));
    EXPECT_TRUE(Shows(s, {7, 48, "-HI", kWhite, kBlack}));
    // Cells eaten from the low side are still blocks, black on black, while unused cells on the
    // high side are spaces.
    EXPECT_TRUE(Shows(s, {8, 34, Blocks(c.low_eaten), kBlack, kBlack}));
    EXPECT_TRUE(Shows(s, {8, 34 + c.low_eaten, Blocks(11 - c.low_eaten), kWhite, kBlack}));
    EXPECT_TRUE(Shows(s, {8, 45, Blocks(1), kLightRed, kBlack}));
    EXPECT_TRUE(Shows(s, {8, 46, Blocks(c.high), kWhite, kBlack}));
    EXPECT_TRUE(Shows(s, {8, 46 + c.high, std::string(12 - c.high, ' '), kBlack, kBlack}));
  }
}

TEST(Passband, NarrowerHighSideWipesTheOldBlocks) {
  DisplayBench b;
  b.Feed(kIf + "SH00;");
  // SH00 drew 11 blocks and SH20 leaves one, so the ten others have to be overwritten.
  b.Feed("SH20;");
  EXPECT_TRUE(Shows(b.screen, {8, 46, Blocks(1), kWhite, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {8, 47, std::string(11, ' '), kBlack, kBlack}));
}

struct OverrunCase {
  std::string answer;
  int row, first, last;  // the cells the bar may fill
  std::string bar;
  bool during_pause;
};

// Cells that differ between two screens outside one row's span.
int ChangedOutside(const TextScreen& a, const TextScreen& b, int row, int first, int last) {
  int changed = 0;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (!(r == row && c >= first && c <= last) && !(a.At(r, c) == b.At(r, c))) ++changed;
  return changed;
}

TEST(Readouts, ReadingsBeyondTheScaleFillTheirAreaAndNoMore) {
  const std::vector<OverrunCase> cases{
      {"SM0099;", 4, 7, 21, Blocks(15), true},        {"SH99;", 8, 46, 57, Blocks(12), false},
      {"SL99;", 8, 34, 44, Blocks(11), false},  // the red centre mark stays
      {"RM19999;", 6, 9, 23, " " + Dashes(14), true}, {"RM29999;", 6, 11, 25, Dashes(15), true},
      {"RM39999;", 7, 5, 19, " " + Dashes(14), true},
  };
  for (const OverrunCase& c : cases) {
    PollOut b;
    const TextScreen before = b.screen;
    b.Feed(c.answer);
    SCOPED_TRACE(c.answer);
    ASSERT_EQ(b.snaps.pauses.size(), c.during_pause ? 1u : 0u);
    const TextScreen& shown = c.during_pause ? b.snaps.pauses[0].screen : b.screen;
    EXPECT_EQ(shown.Text(c.row, c.first, c.last - c.first + 1), c.bar);
    EXPECT_EQ(ChangedOutside(before, shown, c.row, c.first, c.last), 0);
  }
}

}  // namespace
}  // namespace halverin::test
