// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "screens/main_frame.h"
#include "support/key_script.h"
#include "tuning/frequency_entry.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;

// One entry typed at the main display, with every command it must lead to. A key left over after
// the number has ended shows up as a second command.
struct EntryCase {
  const char* name;
  Keys keys;
  Sent sent;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << KeysText(c.keys) << " ->";
  for (const std::string& sent : c.sent) *os << ' ' << BytesText(sent);
}

class FrequencyEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(FrequencyEntry, SendsTheKeyedFrequency) {
  // No report comes first, so the result rests on the typed text alone.
  EXPECT_EQ(CommandsFor("", GetParam().keys), GetParam().sent);
}

const Key kUp = ExtendedKey(72);

// The text is read as megahertz and sent as eleven digits of hertz: 14.195 becomes 00014195000.
// The eighth character ends the entry without Enter, so in "14.195123" the 3 is already the next
// key. A slash or a second point ends only the value: "14.1.95" gives 14.1, and the rest up to
// Enter is swallowed. Values under 0.1, from 100 up or finer than 10 Hz send just the poll's
// "IF;".
INSTANTIATE_TEST_SUITE_P(
    Typed, FrequencyEntry,
    testing::Values(
        EntryCase{"A_14_195", Chars("A14.195\r"), {"FA00014195000;IF;"}},
        EntryCase{"B_14_195", Chars("B14.195\r"), {"FB00014195000;IF;"}},
        EntryCase{"A_7_05", Chars("a7.05\r"), {"FA00007050000;IF;"}},
        EntryCase{"B_Point5", Chars("b.5\r"), {"FB00000500000;IF;"}},
        EntryCase{"A_0_5", Chars("A0.5\r"), {"FA00000500000;IF;"}},
        EntryCase{"A_8_001", Chars("A8.001\r"), {"FA00008001000;IF;"}},
        EntryCase{"A_9_99999", Chars("A9.99999\r"), {"FA00009999990;IF;"}},
        EntryCase{
            "A_99_99999_EndsAtTheEighth", Chars("A99.99999Z"), {"FA00099999990;IF;", "id;IF;"}},
        EntryCase{
            "A_14_19512_EndsAtTheEighth", Chars("A14.19512\r"), {"FA00014195120;IF;", "\rIF;"}},
        EntryCase{
            "A_NinthCharacterIsTheNextKey", Chars("A14.195123"), {"FA00014195120;IF;", "3IF;"}},
        EntryCase{"A_SlashEndsTheNumber", Chars("A14/195\r"), {"FA00014000000;IF;"}},
        EntryCase{"A_SecondPointEndsTheNumber", Chars("A14.1.95\r"), {"FA00014100000;IF;"}},
        EntryCase{"A_EnterAlone", Chars("A\r"), {"IF;"}},
        EntryCase{"A_BelowPointOne", Chars("A0.05\r"), {"IF;"}},
        EntryCase{"A_HundredMegahertz", Chars("A100\r"), {"IF;"}},
        EntryCase{"A_FinerThanTenHertz", Chars("A1.800001"), {"IF;"}},
        EntryCase{"A_SlashAlone", Chars("A/\r"), {"IF;"}},
        EntryCase{"A_UnusableKeysAreIgnored",
                  Keys{"A", "1", "x", "\b", "\x1b", kUp, Fn(1), " ", "-", "4", "\r"},
                  {"FA00014000000;IF;"}}),
    [](const testing::TestParamInfo<EntryCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Compares only as many cells as the text has, from column 2, so an echo behind the prompt does
// not disturb it. The colours are checked at the first cell alone.
void ExpectPromptRow(const Scenario& s, const std::string& text) {
  EXPECT_EQ(s.Text(13, 2, static_cast<int>(text.size())), text);
  EXPECT_EQ(s.At(13, 2).fg, 15);
  EXPECT_EQ(s.At(13, 2).bg, 3);
}

TEST(FrequencyEntryScreen, PromptAndEchoBehindItThenTheRowIsCleared) {
  Scenario s;
  StartWith(s, "", Chars("B"));
  s.Then([&] { ExpectPromptRow(s, "ENTER VFO:B FREQUENCY (use one decimal pt) :"); });
  // The backspace must be ignored too: if it deleted the 7, the echo and the command would both
  // differ.
  s.Press("7").Press("q").Press("\b").Type(".0");
  s.Then([&] {
    // The prompt's 44 characters fill columns 2 to 45. The blanks read at 46 and 50 show that
    // nothing stands on either side of the echo.
    EXPECT_EQ(s.Text(13, 46, 5), " 7.0 ") << "echo from column 47, ignored keys not shown";
    EXPECT_EQ(s.At(13, 48), (Cell{'.', 15, 3}));
  });
  s.Type("\r");
  s.Then([&] { EXPECT_EQ(s.Text(13, 1, 80), std::string(80, ' ')); });
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(CommandsSent(s), Sent{"FB00007000000;IF;"});
}

TEST(FrequencyEntryScreen, AnAnswerWhileTypingLeavesTheEchoInPlace) {
  Scenario s;
  StartWith(s, IfAnswer(IfParts{}), Chars("A1"));
  // The report arrives in the middle of the entry, so whatever the program draws for it must not
  // move the cursor or lose the digit typed so far.
  s.RadioSends(IfAnswer(IfParts{}));
  s.Then([&] {
    ExpectPromptRow(s, "ENTER VFO:A FREQUENCY (use one decimal pt) : 1");
    EXPECT_EQ(s.screen.CursorCol(), 48) << "the next echo goes behind the last";
  });
  s.Type("4");
  s.Then([&] {
    ExpectPromptRow(s, "ENTER VFO:A FREQUENCY (use one decimal pt) : 14");
    EXPECT_EQ(s.At(13, 48), (Cell{'4', 15, 3}));
  });
  s.Type("\r");
  s.Run();
  EXPECT_EQ(CommandsSent(s), Sent{"FA00014000000;IF;"});
}

TEST(FrequencyEntry, KeysTypedWithTheKeyAreTaken) {
  Scenario s;
  // This key chooses port 1, which StartWith does in the other tests, so no command is expected
  // for it.
  s.Type("1");
  // The whole entry is waiting before the program reads the A, so the digits must come from the
  // buffer in order and none may be dropped.
  s.Then([&] { PutInBuffer(s, Keys{"A"} + Chars("7.1\r")); });
  s.Run();
  EXPECT_EQ(CommandsSent(s), Sent{"FA00007100000;IF;"});
}

// The memory paths write their own prompt and take digits, not a command.
TEST(FrequencyKeyLoop, OnTheDatabaseScreenUsesRowTwoAndGivesDigits) {
  Scenario s;
  Program p{s.io, ProgramState{}};
  // Set to something so that the check for an empty string below proves the loop cleared it.
  p.state.frame.PendingCommand = "C";
  s.screen.Locate(2, 2);
  s.screen.Color(15, 3);
  s.screen.Print("ENTER FREQUENCY (use one decimal pt) :");
  s.Type("21.3");
  // The echo keeps its column 47 although this prompt is shorter, and the row used is the one
  // passed in.
  s.Then([&] {
    EXPECT_EQ(s.Text(2, 47, 4), "21.3");
    EXPECT_EQ(s.Text(13, 47, 4), "    ");
  });
  s.Type("\r");
  // The digits count tens of hertz: 21.3 MHz is 21300000 Hz, hence 2130000. The scripted keys are
  // released by the waits inside this call, as Run() is not used here.
  EXPECT_EQ(KeyedFrequencyDigits(p, 2), "2130000");
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(p.state.frame.PendingCommand, "");
  EXPECT_EQ(s.Text(2, 1, 80), std::string(80, ' '));
  // The row is cleared in colour 3 on 3, yet the current colour is 15 on 3 again afterwards, as
  // the checks below require.
  EXPECT_EQ(s.At(2, 80), (Cell{' ', 3, 3}));
  EXPECT_EQ(s.screen.CursorRow(), 2);
  EXPECT_EQ(s.screen.CursorCol(), 1);
  EXPECT_EQ(s.screen.Fg(), 15);
  EXPECT_EQ(s.screen.Bg(), 3);
}

TEST(FrequencyKeyLoop, NoFrequencyIsNewsForTheMemoryPathToo) {
  Scenario s;
  Program p{s.io, ProgramState{}};
  PutInBuffer(s, Chars("0.05\r"));
  // 0.05 is below the lowest frequency. The caller gets no value instead of a zero, and the cursor
  // is still left on the prompt row.
  EXPECT_EQ(KeyedFrequencyDigits(p, kPromptRow), std::nullopt);
  EXPECT_EQ(s.screen.CursorRow(), 13);
}

TEST(FrequencyKeyLoop, NextEntryStartsEmpty) {
  Scenario s;
  Program p{s.io, ProgramState{}};
  PutInBuffer(s, Chars(".5\r3.5\r"));
  // The first call must stop at its Enter and leave "3.5" in the buffer. Text kept from the first
  // entry would spoil the second result. Both values are in tens of hertz.
  EXPECT_EQ(FrequencyKeyLoop(p, kPromptRow), 50000);
  EXPECT_EQ(FrequencyKeyLoop(p, kPromptRow), 350000);
}

}  // namespace
}  // namespace halverin::test
