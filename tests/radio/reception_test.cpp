// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/continuations.h"
#include "platform/failure.h"
#include "radio/reception.h"
#include "support/key_script.h"
#include "support/pause_snapshots.h"
#include "support/scenario.h"

namespace halverin::test {
namespace {

// The poll as one write, compared as a whole string: the blank before "SH;" is part of it.
constexpr const char* kPoll = "FL;PT;SL; SH;IF;";

// The parser on its own, fed straight from a string.
class Parser : public ::testing::Test {
 protected:
  // A failure thrown by the parser leaves this loop at once, so the characters behind the one that
  // raised it are not fed.
  void Feed(std::string_view bytes) {
    for (char c : bytes) ParseCharacter(p, c);
  }
  Scenario s;
  // Members are initialised in the order they are declared: s has to come before p, which uses
  // s.io, and p before r, which refers into its state.
  Program p{s.io, ProgramState{}};
  RadioState& r = p.state.radio;
  // Ends with ";", while the parser's slots hold the text without it; hence the ";" added to
  // r.IfAnswer in the comparisons.
  const std::string if_usb = IfAnswer(IfParts{});
};

TEST_F(Parser, SplitsFiveAnswersOfOneReadAtTheirSemicolons) {
  Feed(if_usb + "FL009003;PT06;SL00;SH07;");
  EXPECT_EQ(r.IfAnswer + ";", if_usb);
  EXPECT_EQ(r.FlAnswer, "FL009003");
  EXPECT_EQ(r.PtAnswer, "PT06");
  EXPECT_EQ(r.SlAnswer, "SL00");
  EXPECT_EQ(r.ShAnswer, "SH07");
  // Each ";" empties the buffer, otherwise the next answer would be appended to the last one.
  EXPECT_TRUE(r.AnswerBuffer.empty());
}

TEST_F(Parser, AnswerSplitOverReadsCompletesAtItsSemicolon) {
  Feed(if_usb);
  Feed("FL00");
  EXPECT_EQ(r.FlAnswer, "FL00") << "the slot holds what came so far";
  // One read can end one answer and begin another: the "FL" slot gets its remaining digits, and
  // "SM0" waits in the buffer for the rest.
  Feed("7009;SM0");
  EXPECT_EQ(r.FlAnswer, "FL007009");
  EXPECT_EQ(r.AnswerBuffer, "SM0");
}

// Only a completed answer stands for its function's frequency: a tuning key
// steps the VFO not shown from it.
TEST_F(Parser, KeepsWhatEachFunctionLastReportedWhole) {
  IfParts on_b;
  on_b.function = '1';
  on_b.frequency = "00007050000";
  Feed(if_usb + IfAnswer(on_b) + "FA00014074000;FB0000352");
  EXPECT_EQ(r.frequency_of_function[0], "00014074000");
  EXPECT_EQ(r.frequency_of_function[1], "00007050000") << "FB still arriving";
  Feed("0000;");
  EXPECT_EQ(r.frequency_of_function[1], "00003520000");
}

TEST_F(Parser, UnknownKindsPassThroughTheBufferOnly) {
  Feed(if_usb + "FL009003;");
  const RadioState before = r;
  // "RM10009;" is among them to show that a meter answer ends up in none of the slots checked
  // here.
  Feed("ID009;?;RM10009;XY12;");
  EXPECT_EQ(r.IfAnswer, before.IfAnswer);
  EXPECT_EQ(r.FlAnswer, before.FlAnswer);
  EXPECT_EQ(r.SmAnswer, "");
  EXPECT_TRUE(r.AnswerBuffer.empty());
}

TEST_F(Parser, ParserOffStoresNothingAndLeavesTheScreenAlone) {
  Feed(if_usb);
  const TextScreen before = s.screen;
  r.ParserOff = "1";
  // The mode differs from the one on display and two of the answers would draw meter bars, so a
  // parser that was still working would show on the screen or in the pauses.
  Feed(IfAnswer(IfParts{.mode = '3'}) + "FL009003;SM0015;RM10009;ID009;");
  EXPECT_EQ(r.IfAnswer + ";", if_usb);
  EXPECT_TRUE(r.FlAnswer.empty());
  EXPECT_TRUE(r.AnswerBuffer.empty());
  // The whole screen is compared cell by cell; ASSERT stops at the first difference instead of
  // reporting up to one failure per cell.
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      ASSERT_EQ(s.At(row, col), before.At(row, col)) << "row " << row << " col " << col;
  EXPECT_TRUE(s.wait.pauses.empty()) << "no meter bar shown";
}

// Every answer, of whatever kind, redraws the live fields from the texts
// kept so far, and is itself kept in no slot.
TEST_F(Parser, AnswersOfNoKeptKindStillRedrawTheLiveFields) {
  for (const std::string answer : {"?;", "ID009;", "XY12;", ";"}) {
    SCOPED_TRACE(answer);
    // Fed again on each pass, so that the mode field is freshly drawn before it is spoiled below.
    Feed(if_usb);
    // Five marks cover the full width of the mode field. The "USB  " expected afterwards can come
    // only from a redraw, as the answer fed in between names no mode.
    s.screen.Locate(4, 72);
    s.screen.Print("#####");
    const RadioState kept = r;
    Feed(answer);
    EXPECT_EQ(s.Text(4, 72, 5), "USB  ");
    EXPECT_EQ(r.IfAnswer, kept.IfAnswer);
    EXPECT_EQ(r.FlAnswer, kept.FlAnswer);
    EXPECT_EQ(r.SmAnswer, kept.SmAnswer);
    EXPECT_EQ(r.MrAnswer, kept.MrAnswer);
    EXPECT_TRUE(r.AnswerBuffer.empty());
  }
}

TEST_F(Parser, AnswerBeforeAnyIfAnswerIsAMissingRadioState) {
  try {
    // The characters go in quietly and the ";" raises the failure, because completing an answer
    // redraws fields that need an "IF" answer.
    Feed("FL009003;");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::MissingRadioState);
  }
  // The buffer is emptied although the failure was thrown; otherwise the next answer would be
  // joined to this one. The "FL" text is kept for when the state arrives.
  EXPECT_TRUE(r.AnswerBuffer.empty());
  EXPECT_EQ(r.FlAnswer, "FL009003");
}

TEST_F(Parser, EndlessDataWithoutSemicolonStaysBounded) {
  Feed(if_usb);
  const std::string good = r.IfAnswer;
  // Begins like an "IF" answer on purpose: text of a kind that has a slot could otherwise
  // overwrite that slot while it grows.
  Feed("IF" + std::string(100000, '7'));
  EXPECT_LE(r.AnswerBuffer.size(), kAnswerBufferLimit);
  EXPECT_EQ(r.IfAnswer, good) << "an overlong answer does not replace the last good one";
  // The first ";" closes the noise, so the answer behind it starts with an empty buffer.
  Feed(";" + IfAnswer(IfParts{.mode = '3'}));
  EXPECT_EQ(r.ModeCode, "3") << "the next answer after the noise is taken";
}

TEST_F(Parser, NoiseBytesAreDroppedAtTheNextSemicolon) {
  Feed(if_usb);
  // The explicit length is needed because the data begins with a null byte, at which a plain C
  // string would end.
  Feed(std::string("\0\xff\r\n\x1b[2J", 9) + ";");
  Feed("\r\n;");
  EXPECT_TRUE(r.AnswerBuffer.empty());
  EXPECT_EQ(r.IfAnswer + ";", if_usb);
}

struct IfCase {
  std::string answer;  // without ";"
  std::string function, mode, split, channel, freq_text, offset, rit, xit, txrx;
  // Kept apart from the channel text, because the number is read from another place in the answer
  // and can differ from it, as in the last case.
  int channel_number;
};

TEST(IfFields, DisplayFieldsCountFromTheEndFrequencyFromTheStart) {
  // Cuts off the closing ";", which the loop below puts back when it feeds the answer.
  auto answer = [](const IfParts& parts) {
    std::string a = IfAnswer(parts);
    return a.substr(0, a.size() - 1);
  };
  // The last digit of a frequency or an offset is not shown: 00007050000 becomes 7.050.00 and
  // -0120 becomes -0.12 KHZ. In the third case the text gives channel 99 while the number is 9,
  // the first of its two digits.
  const std::vector<IfCase> cases{
      {answer({}), "0", "2", "0", "00", " 14.250.00", "+0.00 KHZ", "0", "0", "0", 0},
      {answer({.frequency = "00007050000",
               .offset = "-0120",
               .rit = '1',
               .channel = "05",
               .txrx = '1',
               .mode = '3'}),
       "0", "3", "0", "05", "  7.050.00", "-0.12 KHZ", "1", "0", "1", 5},
      // One character more, as another model might send: the display fields
      // stay in place counted from the end, the channel number is read from
      // the start and so shifts.
      {answer({.frequency = "00000500000",
               .fill14 = "000000",
               .offset = "+0120",
               .xit = '1',
               .channel = "99",
               .txrx = '1',
               .mode = '4',
               .split = '1'}),
       "0", "4", "1", "99", "   .500.00", "+0.12 KHZ", "0", "1", "1", 9},
  };
  for (const IfCase& c : cases) {
    // A new program for each case, so that a field the answer failed to set cannot pass with the
    // value of the case before.
    Scenario s;
    Program p{s.io, ProgramState{}};
    for (char ch : c.answer + ";") ParseCharacter(p, ch);
    const RadioState& r = p.state.radio;
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(r.FunctionCode, c.function);
    EXPECT_EQ(r.ModeCode, c.mode);
    EXPECT_EQ(r.SplitFlag, c.split);
    EXPECT_EQ(r.MemChannel, c.channel);
    EXPECT_EQ(r.FreqText, c.freq_text);
    EXPECT_EQ(r.OffsetText, c.offset);
    EXPECT_EQ(r.RitFlag, c.rit);
    EXPECT_EQ(r.XitFlag, c.xit);
    EXPECT_EQ(r.TxRxFlag, c.txrx);
    EXPECT_EQ(r.MemChannelNumber, c.channel_number);
  }
}

// The first "IF" answer cut short is no report: the state is asked for.
TEST(IfFields, AShortFirstAnswerCountsAsNoAnswerYet) {
  Scenario s;
  Program p{s.io, ProgramState{}};
  const std::string answer = "IF0001;";
  // Everything but the ";" goes in outside the try block: a failure raised any earlier would end
  // the test as an error and not count as the expected one.
  for (std::size_t i = 0; i + 1 < answer.size(); ++i) ParseCharacter(p, answer[i]);
  try {
    ParseCharacter(p, ';');
    ADD_FAILURE() << "the answer was taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::MissingRadioState);
  }
  // The short text does not stay in the slot, where later answers would be displayed as if a full
  // report had come.
  EXPECT_EQ(p.state.radio.IfAnswer, "");
  EXPECT_EQ(p.state.radio.FreqText, "");
  EXPECT_EQ(p.state.radio.AnswerBuffer, "");
}

// After a whole answer, one that lost characters on the line leaves every
// field as the whole one gave it; a longer one (another model of the family)
// is read from its end.
TEST(IfFields, OnlyAnswersOfAtLeastTheWholeLengthAreUsed) {
  const std::string whole = IfAnswer(IfParts{.frequency = "00007050000", .function = '1'});
  // Differs from the first answer in function, frequency and channel, so each of the three
  // expected fields tells whether it was used.
  const std::string memory = IfAnswer(IfParts{.channel = "14", .function = '2'});
  // The string ends with ";", so cutting two characters and adding ";" loses exactly one. The
  // longer answer gets its extra "0" behind the 13 characters of "IF" and the frequency, which
  // therefore stays readable from the start.
  struct Case {
    const char* name;
    std::string then;  // after the whole answer on VFO B
    std::string function, freq_text, mem_channel;
  } cases[] = {
      {"last character lost", memory.substr(0, memory.size() - 2) + ";", "1", "  7.050.00", "00"},
      {"first digit lost", "IF" + memory.substr(3), "1", "  7.050.00", "00"},
      {"only a few left", "IF0001;", "1", "  7.050.00", "00"},
      {"just IF", "IF;", "1", "  7.050.00", "00"},
      {"whole", memory, "2", " 14.250.00", "14"},
      {"one longer", memory.substr(0, 13) + "0" + memory.substr(13), "2", " 14.250.00", "14"},
  };
  for (const Case& c : cases) {
    Scenario s;
    Program p{s.io, ProgramState{}};
    for (char ch : whole + c.then) ParseCharacter(p, ch);
    EXPECT_EQ(p.state.radio.FunctionCode, c.function) << c.name;
    EXPECT_EQ(p.state.radio.FreqText, c.freq_text) << c.name;
    EXPECT_EQ(p.state.radio.MemChannel, c.mem_channel) << c.name;
  }
}

TEST(FreqText, FormsByLength) {
  // From 100 kHz up the text has a fixed width of ten with points between the groups, and below 1
  // MHz the first group is blank. Smaller values are a blank and the digits without the last one:
  // 99990 gives " 9999", and zero gives " 0".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"00014250000", " 14.250.00"}, {"00099999990", " 99.999.99"}, {"00007000000", "  7.000.00"},
      {"00001000000", "  1.000.00"}, {"00000500000", "   .500.00"}, {"00000100000", "   .100.00"},
      {"00000099990", " 9999"},      {"00000000000", " 0"},         {"00000030000", " 3000"},
  };
  for (const auto& [field, text] : cases) {
    Scenario s;
    Program p{s.io, ProgramState{}};
    for (char ch : IfAnswer(IfParts{.frequency = field})) ParseCharacter(p, ch);
    EXPECT_EQ(p.state.radio.FreqText, text) << field;
  }
}

TEST(OffsetText, SignAndThreeDigitsAsKilohertz) {
  // The four digits are hertz: 1000 is 1.00 kHz, and the last digit is left out.
  const std::vector<std::pair<std::string, std::string>> cases{{"+0120", "+0.12 KHZ"},
                                                               {"-1000", "-1.00 KHZ"},
                                                               {"+9990", "+9.99 KHZ"},
                                                               {"+0000", "+0.00 KHZ"}};
  for (const auto& [offset, text] : cases) {
    Scenario s;
    Program p{s.io, ProgramState{}};
    for (char ch : IfAnswer(IfParts{.offset = offset})) ParseCharacter(p, ch);
    EXPECT_EQ(p.state.radio.OffsetText, text) << offset;
  }
}

TEST(Reception, FirstAnswerNotIfAsksForTheStateAloneAndKeepsWhatFollows) {
  Scenario s;
  s.Type("1");
  s.RadioSends("FL009003;" + IfAnswer(IfParts{.frequency = "00007050000"}));
  s.Then([&s] {
    EXPECT_EQ(s.Text(4, 39, 19), "VFO A  -   7.050.00") << "the IF answer of the same read";
  });
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  // The start-up's poll went unanswered: the radio heard again gets its
  // automatic information switched on with the next send.
  const std::vector<std::string> expected{kPoll, "if;", "A", "I", "1", ";", kPoll};
  EXPECT_EQ(s.WritesAfterStartUp(), expected);
}

// Answers that arrive in one read complete one by one at their ";": the
// S-meter bar of an answer in the middle is drawn before the answers behind
// it are taken.
TEST(Reception, EachAnswerOfOneReadIsHandledAtItsPlaceInTheStream) {
  Scenario s;
  PauseSnapshots snapshots(s.screen, s.wait);
  Platform io{s.screen, s.keyboard, s.port, snapshots, s.clock, s.beeper, s.shell};
  Program p{io, ProgramState{}};
  s.port.Open('1');
  ArmReception(p);
  // The bars are held while the poll's answers come.
  p.state.line.Record(kPoll, LineSource::Poll, s.clock.Now());
  s.port.incoming = IfAnswer(IfParts{}) + "SM0015;PT06;RM10009;ID009;";
  EXPECT_TRUE(ReceptionCheck(p));
  EXPECT_TRUE(s.port.incoming.empty());
  ASSERT_EQ(snapshots.pauses.size(), 2u) << "the S-meter pause, then the meter pause";
  const TextScreen& at_s_meter = snapshots.pauses[0].screen;
  EXPECT_EQ(at_s_meter.Text(4, 7, 1), "\xFE") << "the S-meter bar";
  EXPECT_EQ(at_s_meter.Text(8, 20, 4), "    ") << "the pitch answer not taken yet";
  EXPECT_EQ(snapshots.pauses[1].screen.Text(8, 20, 4), "CWP-");
  EXPECT_EQ(s.Text(10, 49, 8), "TS-850S ") << "the model of the last answer";
  EXPECT_EQ(p.state.error_handling, ErrorHandling::General);
}

// With automatic information the radio reports by itself; the display
// follows and the line stays silent until a key is pressed.
TEST(Reception, ReportsOfTheRadioAloneSendNothing) {
  Scenario s;
  StartWith(s, IfAnswer(IfParts{}), {});
  // Two separate reads, the second changing frequency and mode, so the check sees whether the
  // display follows the later one.
  s.RadioSends(IfAnswer(IfParts{.frequency = "00014260000"}));
  s.RadioSends(IfAnswer(IfParts{.frequency = "00014270000", .mode = '1'}));
  s.Then([&s] {
    EXPECT_EQ(s.Text(4, 48, 10), " 14.270.00");
    EXPECT_EQ(s.Text(4, 72, 5), "LSB  ");
  });
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  // The poll from the start is the single write: neither report is answered with a new one.
  EXPECT_EQ(s.WritesAfterStartUp(), std::vector<std::string>{kPoll});
}

TEST(Reception, RecoveryWhileWaitingForAKeySendsIfThenAnEmptyPendingCommand) {
  Scenario t;
  t.Type("1").RadioSends("PT06;").Type("E");
  t.Run();
  const std::vector<std::string> expected{kPoll, "if;", "A",   "I",
                                          "1",   ";",   kPoll, std::string("EIF;") + kPoll};
  EXPECT_EQ(t.WritesAfterStartUp(), expected);
}

TEST(Reception, SilentRadioMeansASilentLineBetweenKeys) {
  Scenario s;
  s.Type("1");
  // Each empty step is a wait that ends with nothing received and no key pressed.
  for (int i = 0; i < 5; ++i) s.Then([] {});
  s.Run();
  EXPECT_EQ(s.WritesAfterStartUp().size(), 1u) << "only the first poll";
}

}  // namespace
}  // namespace halverin::test
