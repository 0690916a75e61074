// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/line_ledger.h"
#include "radio/if_fields.h"
#include "support/key_script.h"
#include "support/scratch_dir.h"
#include "tuning/tuning_steps.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;

// Up and Down tune by the current step. Right makes the step ten times larger and Left ten times
// smaller, between 10 Hz at the start and 1 MHz.
const Key kUp = ExtendedKey(72), kDown = ExtendedKey(80), kLeft = ExtendedKey(75),
          kRight = ExtendedKey(77);

// Sets only the fields a tuning step might depend on and leaves the rest at their defaults. The
// offset counts only while rit is '1'.
std::string Report(const std::string& frequency, char function = '0', char rit = '0',
                   const std::string& offset = "+0000", char xit = '0') {
  IfParts parts;
  parts.frequency = frequency;
  parts.function = function;
  parts.rit = rit;
  parts.offset = offset;
  parts.xit = xit;
  return IfAnswer(parts);
}

Keys Times(int n, const Key& key) { return Keys(static_cast<std::size_t>(n), key); }

// Only the last command is compared, since the keys before it merely set the step.
struct TuneCase {
  const char* name;
  std::string report;
  Keys keys;
  std::string last_sent;
};

void PrintTo(const TuneCase& c, std::ostream* os) {
  *os << KeysText(c.keys) << " -> " << BytesText(c.last_sent);
}

class Tuning : public testing::TestWithParam<TuneCase> {};

TEST_P(Tuning, SendsTheNewVfoFrequency) {
  const std::vector<std::string> sent = CommandsFor(GetParam().report, GetParam().keys);
  // Every key must lead to exactly one command, the step keys included. The assertion also stops
  // the test before back() could be called on an empty list.
  ASSERT_EQ(sent.size(), GetParam().keys.size());
  EXPECT_EQ(sent.back(), GetParam().last_sent);
}

// An answer cut short on the line: read from its end it would put VFO A
// at 14.195.00 with the RIT flag "4" and no offset sign; it is not used.
const std::string kShortAnswer = std::string("IF") + "001" + "1419500" + "0" + "0" + "000000" + ";";

// The new frequency is the report, less the offset when RIT is on, plus or minus the step:
// 14194880 + 120 + 10 = 14195010. A result below zero loses its sign: 50000 - 1000000 gives
// 950000. Results under 100 kHz or from 100 MHz up send only "IF;", so 100000 - 10 sends nothing
// while 99999990 is still allowed. Function 2 gets "up;" or "dn;" without a frequency. Seven
// Rights act like five, and three Rights with two Lefts leave 100 Hz.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Tuning,
    testing::Values(
        TuneCase{"UpTenHertz", Report("00014195000"), {kUp}, "fa00014195010;IF;"},
        TuneCase{"DownOneKilohertzOnVfoB", Report("00007050000", '1'),
                 Times(2, kRight) + Keys{kDown}, "fb00007049000;IF;"},
        TuneCase{"RitPlusTakenOut",
                 Report("00014195120", '0', '1', "+0120"),
                 {kUp},
                 "fa00014195010;IF;"},
        TuneCase{"RitMinusTakenOut",
                 Report("00014194880", '0', '1', "-0120"),
                 {kUp},
                 "fa00014195010;IF;"},
        TuneCase{"RitOffLeavesTheOffset",
                 Report("00014195120", '0', '0', "+0120"),
                 {kUp},
                 "fa00014195130;IF;"},
        TuneCase{"XitPlaysNoPart",
                 Report("00014195000", '1', '0', "+0500", '1'),
                 {kDown},
                 "fb00014194990;IF;"},
        TuneCase{
            "LargestOffset", Report("00014204990", '0', '1', "+9990"), {kUp}, "fa00014195010;IF;"},
        TuneCase{"AShortAnswerLeavesTheLastWholeOne",
                 Report("00007050000", '1') + kShortAnswer,
                 {kUp},
                 "fb00007050010;IF;"},
        TuneCase{"PastZeroLandsAbove", Report("00000500000"), Times(5, kRight) + Keys{kDown},
                 "fa00000500000;IF;"},
        TuneCase{"PastZeroFromBelowPointOne", Report("00000050000"), Times(5, kRight) + Keys{kDown},
                 "fa00000950000;IF;"},
        TuneCase{"BelowPointOneSendsNothing", Report("00000100000"), {kDown}, "IF;"},
        TuneCase{"ToZeroSendsNothing", Report("00000100000"), Times(4, kRight) + Keys{kDown},
                 "IF;"},
        TuneCase{"HundredMegahertzSendsNothing", Report("00099999990"), {kUp}, "IF;"},
        TuneCase{"UpToTheTop", Report("00099999980", '1'), {kUp}, "fb00099999990;IF;"},
        TuneCase{"MemoryKeepsUp", Report("00014195000", '2'), {kUp}, "up;IF;"},
        TuneCase{"MemoryKeepsDown", Report("00014195000", '2'), {kDown}, "dn;IF;"},
        TuneCase{"LeftAtTenHertzStays", Report("00014195000"), {kLeft, kUp}, "fa00014195010;IF;"},
        TuneCase{"Step100Hz", Report("00014195000"), {kRight, kUp}, "fa00014195100;IF;"},
        TuneCase{"Step1kHz", Report("00014195000"), Times(2, kRight) + Keys{kUp},
                 "fa00014196000;IF;"},
        TuneCase{"Step10kHz", Report("00014195000"), Times(3, kRight) + Keys{kUp},
                 "fa00014205000;IF;"},
        TuneCase{"Step100kHz", Report("00014195000"), Times(4, kRight) + Keys{kUp},
                 "fa00014295000;IF;"},
        TuneCase{"Step1MHz", Report("00014195000"), Times(5, kRight) + Keys{kUp},
                 "fa00015195000;IF;"},
        TuneCase{"RightStopsAt1MHz", Report("00014195000"), Times(7, kRight) + Keys{kUp},
                 "fa00015195000;IF;"},
        TuneCase{"LeftUndoesRight", Report("00014195000"),
                 Times(3, kRight) + Times(2, kLeft) + Keys{kUp}, "fa00014195100;IF;"}),
    [](const testing::TestParamInfo<TuneCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A frequency or a receive function on its way to the radio is where a step
// starts, so a key never undoes a command sent before it; once reported,
// the report is.
TEST(TuningSteps, StepFromWhatIsOnTheLine) {
  RadioState radio;
  radio.IfAnswer = Report("00014195000");
  // The state keeps the answer without its closing semicolon, and the fields must be derived again
  // once it is set.
  radio.IfAnswer.pop_back();
  DeriveIfFields(radio);
  // The frequency a step starts from when function 1 is selected but nothing newer for it is on
  // the line.
  radio.frequency_of_function[1] = "00003573000";
  LineLedger line;
  // Every record carries the same time, so age plays no part in the results.
  const LineLedger::TimePoint now{};
  // The ledger is still empty, so the report counts. The step is in tens of hertz and is taken
  // twice: 14195000 + 2 x 10.
  EXPECT_EQ(TuneUpDown(radio, 1, Tune::Up, 2, &line), "fa00014195020;");
  line.Record("FA00007074000;IF;", LineSource::ClientSet, now);
  // The frequency on the line replaces the reported one: 7074000 + 20.
  EXPECT_EQ(TuneUpDown(radio, 1, Tune::Up, 2, &line), "fa00007074020;");
  line.Record("fr1;IF;", LineSource::ClientSet, now);
  // "fr1;" moves the step to the other VFO, whose known frequency is 3573000. A step of 100 is
  // 1000 Hz, which gives 3572000.
  EXPECT_EQ(TuneUpDown(radio, 100, Tune::Down, 1, &line), "fb00003572000;");
  line.Record("FB00007040000;IF;", LineSource::ClientSet, now);
  EXPECT_EQ(TuneUpDown(radio, 1, Tune::Up, 1, &line), "fb00007040010;");
  line.Record("fr2;IF;", LineSource::ClientSet, now);
  // With function 2 on the line there is no frequency to compute, so the command is simply
  // repeated, once for each of the two steps.
  EXPECT_EQ(TuneUpDown(radio, 1, Tune::Up, 2, &line), "up;up;");
  line.GiveUp(now, LineLedger::LateAnswers::Lost);
  // Once the ledger has given up, nothing on the line counts any more, and the step starts from
  // the report again, on function 0.
  EXPECT_EQ(TuneUpDown(radio, 1, Tune::Up, 1, &line), "fa00014195010;");
}

TEST(TuningSteps, StepBoxShowsEveryStepAndRewritesTheLast) {
  const std::vector<std::string> up{"100  HZ", "1   KHZ", "10  KHZ", "100 KHZ", "1   MHZ"};
  const std::vector<std::string> down{"100 KHZ", "10  KHZ", "1   KHZ", "100  HZ", "10   HZ"};
  Scenario s;
  StartWith(s, "", {});
  // Runs inside script steps, so the captured scenario is read as it stands at that moment. The
  // blanks are skipped because only the colours of visible characters matter.
  auto expect_box = [&](const std::string& text, const std::string& when) {
    EXPECT_EQ(s.Text(6, 27, 7), text) << when;
    for (int col = 27; col < 34; ++col) {
      if (s.At(6, col).ch == ' ') continue;
      EXPECT_EQ(s.At(6, col).fg, 7) << when;
      EXPECT_EQ(s.At(6, col).bg, 0) << when;
    }
  };
  for (const std::string& text : up) {
    s.Press(kRight);
    // The text is copied into the step, while expect_box is captured by reference and has to
    // outlive Run().
    s.Then([&, text] { expect_box(text, "Right to " + text); });
  }
  // Spoils the box on purpose. The step is already at 1 MHz, so without this a Right that drew
  // nothing would look the same as one that rewrote the text.
  s.Then([&] {
    s.screen.Locate(6, 27);
    s.screen.Print("xxxxxxx");
  });
  s.Press(kRight);
  s.Then([&] { expect_box("1   MHZ", "a sixth Right writes it again"); });
  // Five Lefts lead from 1 MHz back to 10 Hz, so the last one is a real change of step too.
  for (const std::string& text : down) {
    s.Press(kLeft);
    s.Then([&, text] { expect_box(text, "Left to " + text); });
  }
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  // A step key is itself sent to the radio, followed by the poll.
  EXPECT_EQ(CommandsSent(s).back(), kLeft + "IF;");
}

struct ViewCase {
  const char* name;
  Keys keys;  // opens a full-screen view and leaves it again
};

// Every way back to the main display shows the step that Up will use.
TEST(StepBox, AfterAFullScreenViewShowsTheStepInForce) {
  InScratchDir cwd;  // the logbook key looks for its file here
  const std::vector<ViewCase> cases = {
      {"shell", {ExtendedKey(31)}},
      {"utilities", Chars("U4")},
      {"session log", {ExtendedKey(47), "x"}},
      {"logbook display without a file", {ExtendedKey(32), "\x1b"}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scenario for each case, so that the step starts at 10 Hz again and nothing carries
    // over from the view before.
    Scenario s;
    // Two Rights raise the step from 10 Hz to 1 kHz before the view opens, so a step lost or reset
    // in the view would show.
    StartWith(s, Report("00014250000"), Keys{kRight, kRight} + c.keys);
    s.Then([&] {
      // Reads one column more on each side than the step text, so the brackets must have been
      // drawn again too.
      EXPECT_EQ(s.Text(6, 26, 9), "[1   KHZ]");
      EXPECT_EQ(s.At(6, 27).fg, 7);
    });
    s.Press(kUp);
    s.Run();
    // 14250000 + 1000 shows that the step in the box is also the one in use.
    EXPECT_EQ(CommandsSent(s).back(), "fa00014251000;IF;");
  }
}

}  // namespace
}  // namespace halverin::test
