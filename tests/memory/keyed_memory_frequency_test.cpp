// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/keyed_memory_frequency.h"

#include <gtest/gtest.h>

#include "screens/screen_writes.h"
#include "support/key_script.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

// Checks how a memory's frequency and mode are keyed in on one screen row, which the caller picks.
// Keys and screen checks are queued first, because KeyedMemoryFrequency reads the keys while it
// runs and the queued checks look at the screen between them. The digits and mode it returns are
// compared afterwards. The last test goes through the whole program instead and judges by the
// commands sent to the radio.
const std::string kFrequencyPrompt = "ENTER FREQUENCY (use one decimal pt) :";
const std::string kModeQuestion =
    "MODE:  (1) LSB   (2) USB   (3) CW   (4) FM   (5) AM   (6) FSK  ?";

// s stands before p because members are built in declaration order and p takes s.io. The two
// preset values make results visible: 0705000 is the frequency to fall back on, and the pending C
// must be gone after the call.
struct Entry {
  Scenario s;
  Program p{s.io, ProgramState{}};
  Entry() {
    p.state.radio.FreqDigits = "0705000";
    p.state.frame.PendingCommand = "C";
  }
};

TEST(KeyedMemoryFrequency, OnThePromptRowAsksFrequencyThenMode) {
  Entry e;
  Scenario& s = e.s;
  s.Then([&] {
    EXPECT_TRUE(Shows(s.screen, {13, 2, kFrequencyPrompt, 15, 3}));
    EXPECT_EQ(s.beeper.beeps, 1);
  });
  s.Type("14.195");
  s.Then([&] { EXPECT_EQ(s.Text(13, 47, 6), "14.195"); });
  s.Type("\r");
  s.Then([&] {
    EXPECT_TRUE(Shows(s.screen, {13, 2, kModeQuestion, 15, 3}));
    EXPECT_TRUE(Shows(s.screen, {13, 1, " ", 3, 3})) << "row cleared first";
    EXPECT_TRUE(Shows(s.screen, {13, 67, std::string(14, ' '), 3, 3}));
    // One beep came with the frequency prompt, so the mode question adds two.
    EXPECT_EQ(s.beeper.beeps, 3);
  });
  s.Type("3");
  const KeyedMemory keyed = KeyedMemoryFrequency(e.p, 13);
  // A step left in the script would mean that a check above never ran.
  EXPECT_TRUE(s.wait.script.empty());
  // Seven digits count steps of 10 Hz: 14.195 MHz is 1419500.
  EXPECT_EQ(keyed.frequency_digits, "1419500");
  EXPECT_EQ(keyed.mode, '3');
  EXPECT_EQ(e.p.state.frame.PendingCommand, "");
  EXPECT_TRUE(s.port.writes.empty()) << "sends nothing";
  EXPECT_TRUE(Shows(s.screen, {13, 2, kModeQuestion, 15, 3})) << "left for the caller";
}

TEST(KeyedMemoryFrequency, OnTheDatabaseScreenUsesRowTwoOnly) {
  Entry e;
  Scenario& s = e.s;
  WriteAt(s.screen, 13, 1, 14, 1, std::string(80, 'z'));
  s.Then([&] { EXPECT_TRUE(Shows(s.screen, {2, 2, kFrequencyPrompt, 15, 3})); });
  s.Type("21.3");
  s.Then([&] { EXPECT_EQ(s.Text(2, 47, 4), "21.3"); });
  s.Type("\r");
  s.Then([&] {
    EXPECT_TRUE(Shows(s.screen, {2, 2, kModeQuestion, 15, 3}));
    EXPECT_TRUE(Shows(s.screen, {2, 1, " ", 3, 3}));
    EXPECT_TRUE(Shows(s.screen, {2, 67, std::string(14, ' '), 3, 3}));
  });
  s.Type("5");
  const KeyedMemory keyed = KeyedMemoryFrequency(e.p, 2);
  EXPECT_EQ(keyed.frequency_digits, "2130000");
  EXPECT_EQ(keyed.mode, '5');
  EXPECT_TRUE(Shows(s.screen, {13, 1, std::string(80, 'z'), 14, 1})) << "prompt row untouched";
}

// No frequency in the typed text: the radio's last reported one, and the mode
// question all the same.
TEST(KeyedMemoryFrequency, NoFrequencyTakesTheRadiosLast) {
  // 1.800001 has no Enter: its eighth character ends the entry, so the 2 added below still answers
  // the mode question.
  for (const std::string typed : {"\r", "0.05\r", "100\r", "/\r", "1.800001", "x\r"}) {
    Entry e;
    PutInBuffer(e.s, Chars(typed + "2"));
    const KeyedMemory keyed = KeyedMemoryFrequency(e.p, 13);
    EXPECT_EQ(keyed.frequency_digits, "0705000") << BytesText(typed);
    EXPECT_EQ(keyed.mode, '2') << BytesText(typed);
    EXPECT_EQ(e.s.beeper.beeps, 3) << BytesText(typed);
  }
}

TEST(KeyedMemoryFrequency, EveryFrequencyFormGivesSevenDigits) {
  struct Case {
    std::string typed, digits;
  };
  // The digits after the slash do not count, so 14/195 gives 14 MHz, 1400000.
  for (const Case& c : {Case{".5\r", "0050000"}, Case{"8.001\r", "0800100"},
                        Case{"99.99999", "9999999"}, Case{"14/195\r", "1400000"}}) {
    Entry e;
    PutInBuffer(e.s, Chars(c.typed + "1"));
    EXPECT_EQ(KeyedMemoryFrequency(e.p, 13).frequency_digits, c.digits) << c.typed;
  }
}

TEST(KeyedMemoryFrequency, OnlyOneToSixAnswerTheModeQuestion) {
  for (char mode = '1'; mode <= '6'; ++mode) {
    Entry e;
    // The first Enter leaves the frequency empty. The seven keys after it must be read and dropped
    // before the digit answers.
    PutInBuffer(e.s, Keys{"\r", "0", "7", "9", "x", "\r", "\x1b", Fn(1), std::string(1, mode)});
    EXPECT_EQ(KeyedMemoryFrequency(e.p, 13).mode, mode);
    EXPECT_TRUE(e.s.keyboard.typed.empty());
  }
}

// An answer wipes the prompt row while the mode is asked; the question is put
// back, and the frequency taken before it stays.
TEST(KeyedMemoryFrequency, ModeQuestionComesBackAfterAnAnswer) {
  Scenario s;
  IfParts radio;
  radio.frequency = "00003500000";
  StartWith(s, IfAnswer(radio), Chars("CK\r"));
  s.RadioSends(IfAnswer(IfParts{}));
  s.Then([&] { EXPECT_TRUE(Shows(s.screen, {13, 2, kModeQuestion, 15, 3})); });
  s.Type("4");
  s.Run();
  // The second MW holds channel 00, then 00003500000, the frequency taken at the empty Enter, then
  // mode 4.
  EXPECT_EQ(CommandsSent(s),
            (std::vector<std::string>{"MW0 000000000000040008 ;MW0 000000350000040008 ;IF;"}));
}

}  // namespace
}  // namespace halverin::test
