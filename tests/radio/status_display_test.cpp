// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/display_bench.h"
#include "support/scenario.h"
#include "support/screen_dump.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

constexpr int kBlack = 0, kRed = 4, kCyan = 3, kGrey = 7, kLightGreen = 10, kLightCyan = 11,
              kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
// 0x10 is the triangle pointing right in the DOS character set.
const std::string kMarker = "\x10";

std::string Blanks(int n) { return std::string(n, ' '); }
// An "MR" answer whose tone number (positions 21-22) is `tone`.
std::string MrAnswer(const std::string& tone) { return "MR" + std::string(18, '0') + tone + "00;"; }

struct StatusCase {
  std::string name;
  // May hold several answers in a row; the screen is checked once, after the last of them.
  std::string answers;
  std::vector<Shown> shown;
};

void ExpectAll(const std::vector<StatusCase>& cases) {
  for (const StatusCase& c : cases) {
    // A new bench for each case, so that nothing drawn by one case can satisfy the next.
    DisplayBench b;
    b.Feed(c.answers);
    SCOPED_TRACE(c.name);
    for (const Shown& s : c.shown) EXPECT_TRUE(Shows(b.screen, s));
  }
}

// Functions 0, 1 and 2 own rows 4, 5 and 6. The marker in column 37 moves to the current row and
// is blanked in the other two. "M.CH " is one character longer than "VFO ", so the channel starts
// in column 44 and the frequency in column 48 on every row.
TEST(StatusDisplay, FrequencyLineMarkerAndModeOfTheCurrentFunction) {
  // The last two cases have a frequency too small for the usual form. The grey skeleton is then
  // drawn on the memory line and the mode follows it there, even when the current function is VFO
  // A; row 4 keeps the short text " 99" and has no mode.
  ExpectAll({
      {"VFO A at 14.250 MHz in USB",
       IfAnswer(IfParts{}),
       {{4, 37, kMarker, kLightCyan, kBlack},
        {4, 38, " ", kBlack, kBlack},
        {4, 39, "VFO ", kWhite, kBlack},
        {4, 43, "A  - ", kLightCyan, kBlack},
        {4, 48, " 14.250.00", kWhite, kBlack},
        {4, 72, "USB  ", kLightGreen, kBlack},
        {5, 37, Blanks(2), kLightCyan, kBlack},
        {6, 37, Blanks(2), kLightCyan, kBlack}}},
      {"VFO B at 7.050 MHz in LSB",
       IfAnswer(IfParts{.frequency = "00007050000", .mode = '1', .function = '1'}),
       {{5, 37, kMarker, kLightCyan, kBlack},
        {5, 39, "VFO ", kWhite, kBlack},
        {5, 43, "B  - ", kLightCyan, kBlack},
        {5, 48, "  7.050.00", kWhite, kBlack},
        {5, 72, "LSB  ", kYellow, kBlack},
        {4, 37, Blanks(2), kLightCyan, kBlack},
        {6, 37, Blanks(2), kLightCyan, kBlack}}},
      {"memory channel 12 at 21.300 MHz in CW",
       IfAnswer(IfParts{.frequency = "00021300000", .channel = "12", .mode = '3', .function = '2'}),
       {{6, 37, kMarker, kLightCyan, kBlack},
        {6, 39, "M.CH ", kWhite, kBlack},
        {6, 44, "12 -", kLightCyan, kBlack},
        {6, 48, " 21.300.00", kWhite, kBlack},
        {6, 72, "CW   ", kLightMagenta, kBlack},
        {4, 37, Blanks(2), kLightCyan, kBlack},
        {5, 37, Blanks(2), kLightCyan, kBlack}}},
      {"an empty memory channel: the skeleton, then the mode over it",
       IfAnswer(IfParts{.frequency = "00000000000", .channel = "05", .function = '2'}),
       {{6, 39, "M.CH ", kWhite, kBlack},
        {6, 44, "05 -", kLightCyan, kBlack},
        {6, 48, "   .   ." + Blanks(3), kGrey, kBlack},
        {6, 59, " ", kBlack, kBlack},  // the split step wipes the transmit marker
        {6, 60, Blanks(12), kGrey, kBlack},
        {6, 72, "USB  ", kLightGreen, kBlack}}},
      {"below 1000 Hz on VFO A: the skeleton and the mode go to the memory line",
       IfAnswer(IfParts{.frequency = "00000000990"}),
       {{4, 48, " 99", kWhite, kBlack},
        {4, 72, Blanks(5), kBlack, kBlack},
        {6, 48, "   .   ." + Blanks(3), kGrey, kBlack},
        {6, 59, " ", kBlack, kBlack},  // the split step wipes the transmit marker
        {6, 60, Blanks(12), kGrey, kBlack},
        {6, 72, "USB  ", kLightGreen, kBlack}}},
  });
}

TEST(StatusDisplay, ModeNamesInTheirColours) {
  struct ModeCase {
    char code;
    std::string text;
    int fg;
  };
  const std::vector<ModeCase> cases{
      {'1', "LSB  ", kYellow},       {'2', "USB  ", kLightGreen}, {'3', "CW   ", kLightMagenta},
      {'4', "FM   ", kLightCyan},    {'5', "AM   ", kLightRed},   {'6', "FSK  ", kWhite},
      {'7', "CW-R ", kLightMagenta}, {'8', "TUNE ", kRed},        {'9', "FSK-R", kWhite},
  };
  for (const ModeCase& c : cases) {
    DisplayBench b;
    // FSK-R fills all five cells of the field, so a shorter name passes only if it is padded with
    // blanks that cover the old letters.
    b.Feed(IfAnswer(IfParts{.mode = '9'}));
    b.Feed(IfAnswer(IfParts{.mode = c.code}));
    EXPECT_TRUE(Shows(b.screen, {4, 72, c.text, c.fg, kBlack})) << c.code;
  }
}

TEST(StatusDisplay, UnknownCodesWriteNothing) {
  DisplayBench b;
  // Sets up a known display, CW in receive, that the unknown codes below must leave standing.
  b.Feed(IfAnswer(IfParts{.mode = '3'}));
  // The two codes are independent: the valid transmit flag still switches the row 8 indicator to
  // XMIT while mode 0 changes nothing.
  b.Feed(IfAnswer(IfParts{.txrx = '1', .mode = '0'}));
  b.Feed(IfAnswer(IfParts{.txrx = '7', .mode = '0'}));
  EXPECT_TRUE(Shows(b.screen, {4, 72, "CW   ", kLightMagenta, kBlack})) << "mode 0";
  EXPECT_TRUE(Shows(b.screen, {8, 5, "XMIT", kLightRed, kBlack})) << "transmit flag 7";

  // The mode of this answer is a valid one, USB, but with no row for function 5 there is nowhere
  // to write it, so CW stays on row 4.
  b.Feed(IfAnswer(IfParts{.function = '5'}));
  EXPECT_TRUE(Shows(b.screen, {4, 37, kMarker, kLightCyan, kBlack}))
      << "function 5 moves no marker";
  EXPECT_TRUE(Shows(b.screen, {4, 72, "CW   ", kLightMagenta, kBlack})) << "no line, no mode";
  // Row 13 has to stay plain cyan, which rules out that text without a row of its own was written
  // there instead.
  EXPECT_TRUE(Painted(b.screen, 13, 1, 13, 80, kCyan, kCyan)) << "no mode on the prompt row";
}

// One character lost on the line would move the marker and draw a memory
// line: the display keeps what the last whole answer showed.
TEST(StatusDisplay, ShortIfAnswerMovesNoMarkerAndDrawsNoLine) {
  // Three ways to fall short: a fragment, an answer without its last character, and one that lost
  // its first digit, so that everything behind it has moved up by one.
  for (const std::string& cut : {std::string("IF0001;"), IfAnswer(IfParts{}).substr(0, 36) + ";",
                                 "IF" + IfAnswer(IfParts{}).substr(3)}) {
    DisplayBench b;
    // The cut answers are made from the default 14.250 MHz. A different frequency on display makes
    // it visible if one of them is used.
    b.Feed(IfAnswer(IfParts{.frequency = "00014195000"}));
    const TextScreen before = b.screen;
    b.Feed(cut);
    // Rows 3 to 8 hold the fields that follow the radio: indicators, the three function lines,
    // meters and the passband.
    for (int row = 3; row <= 8; ++row)
      EXPECT_EQ(b.screen.Text(row, 1, 80), before.Text(row, 1, 80)) << cut << " row " << row;
    EXPECT_TRUE(Shows(b.screen, {4, 37, kMarker, kLightCyan, kBlack})) << cut;
    EXPECT_TRUE(Painted(b.screen, 13, 1, 13, 80, kCyan, kCyan)) << cut;
  }
}

TEST(StatusDisplay, LinesOfOtherFunctionsKeepWhatTheyShowed) {
  DisplayBench b;
  b.Feed(IfAnswer(IfParts{}));
  // Function, frequency and mode all change, so whatever is still on row 4 was left from the first
  // answer.
  b.Feed(IfAnswer(IfParts{.frequency = "00003500000", .mode = '3', .function = '1'}));
  EXPECT_TRUE(Shows(b.screen, {4, 48, " 14.250.00", kWhite, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {4, 72, "USB  ", kLightGreen, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {4, 37, Blanks(2), kLightCyan, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {5, 37, kMarker, kLightCyan, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {5, 48, "  3.500.00", kWhite, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {5, 72, "CW   ", kLightMagenta, kBlack}));
}

TEST(StatusDisplay, IndicatorsOfRow3AndTheOffset) {
  // The offset is shown when RIT or XIT is on. In the first case the radio reports +0120 with both
  // off, and its nine cells on row 5 stay blank.
  ExpectAll({
      {"all off",
       IfAnswer(IfParts{.offset = "+0120"}),
       {{3, 44, Blanks(5), kBlack, kBlack},
        {3, 62, Blanks(3), kBlack, kBlack},
        {3, 67, Blanks(3), kBlack, kBlack},
        {5, 61, Blanks(9), kBlack, kBlack},
        {8, 5, "RCVE", kLightGreen, kBlack}}},
      {"RIT on",
       IfAnswer(IfParts{.offset = "+0120", .rit = '1'}),
       {{3, 62, "RIT", kLightRed, kBlack},
        {3, 67, Blanks(3), kBlack, kBlack},
        {5, 61, "+0.12 KHZ", kWhite, kBlack}}},
      {"XIT on",
       IfAnswer(IfParts{.offset = "-1000", .xit = '1'}),
       {{3, 62, Blanks(3), kBlack, kBlack},
        {3, 67, "XIT", kLightRed, kBlack},
        {5, 61, "-1.00 KHZ", kWhite, kBlack}}},
      {"split on, transmitting",
       IfAnswer(IfParts{.txrx = '1', .split = '1'}),
       {{3, 44, "SPLIT", kLightRed, kBlack}, {8, 5, "XMIT", kLightRed, kBlack}}},
  });
}

TEST(StatusDisplay, SplitOffWipesTheWordAndTheTransmitSourceMarkers) {
  DisplayBench b;
  b.Feed(IfAnswer(IfParts{.split = '1'}));
  for (int row : {4, 5, 6}) {  // as the transmit-source dialog draws them
    b.screen.Locate(row, 59);
    b.screen.Color(kLightCyan, kBlack);
    b.screen.Print("\x11");
  }
  // With split still on, another answer must not touch the markers, since no answer would draw
  // them again.
  b.Feed(IfAnswer(IfParts{.split = '1'}));
  for (int row : {4, 5, 6}) EXPECT_TRUE(Shows(b.screen, {row, 59, "\x11", kLightCyan, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {3, 44, "SPLIT", kLightRed, kBlack}));
  // Split off clears four places: the word on row 3 and column 59 on each of the three function
  // lines.
  b.Feed(IfAnswer(IfParts{.split = '0'}));
  for (int row : {4, 5, 6}) EXPECT_TRUE(Shows(b.screen, {row, 59, " ", kBlack, kBlack}));
  EXPECT_TRUE(Shows(b.screen, {3, 44, Blanks(5), kBlack, kBlack}));
}

TEST(StatusDisplay, FiltersBlackOnLightGrey) {
  struct FilterCase {
    // The answer has three digits for each filter, first the 8.83 MHz one, then the 455 kHz one.
    std::string answer, f883, f455;
  };
  // Each filter has its own table: 010 is " 270 " for the first but has no name for the second,
  // which shows the digits, while 002 is blank for the first and " 12k " for the second. In the
  // short FL0090 the second filter is left with a single digit, shown as it is.
  const std::vector<FilterCase> cases{
      {"FL009003;", " 500 ", "  6K "}, {"FL002010;", Blanks(5), "010"},
      {"FL010002;", " 270 ", " 12k "}, {"FL005007;", " 6K  ", " 2.7K"},
      {"FL007005;", " 2.7K", " 6K  "}, {"FL000000;", Blanks(5), Blanks(5)},
      {"FL003009;", "003", " 500 "},   {"FL123456;", "123", "456"},
      {"FL0090;", " 500 ", "0"},
  };
  for (const FilterCase& c : cases) {
    DisplayBench b;
    b.Feed(IfAnswer(IfParts{}) + c.answer);
    SCOPED_TRACE(c.answer);
    EXPECT_TRUE(Shows(b.screen, {4, 25, c.f883, kBlack, kGrey}));
    EXPECT_TRUE(Shows(b.screen, {4, 31, c.f455, kBlack, kGrey}));
  }
}

TEST(StatusDisplay, NoFilterAnswerNoFilterNames) {
  DisplayBench b;
  b.Feed(IfAnswer(IfParts{}));
  // Not even the grey background may appear before the radio has reported its filters.
  EXPECT_TRUE(Painted(b.screen, 4, 25, 4, 35, kBlack));
}

TEST(StatusDisplay, CwPitchInHertzOrAsItsCode) {
  // Codes 00 to 12 stand for 400 to 1000 Hz in steps of 50: 06 gives 400 + 6 * 50 = 700. Higher
  // codes, and a code of one digit, are shown unchanged.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"PT06;", "CWP-700 "}, {"PT15;", "CWP-15  "}, {"PT00;", "CWP-400 "},
      {"PT12;", "CWP-1000"}, {"PT13;", "CWP-13  "}, {"PT6;", "CWP-6   "},
  };
  for (const auto& [answer, shown] : cases) {
    DisplayBench b;
    // PT12 comes first because "CWP-1000" fills all eight cells; a shorter text then has to wipe
    // the digits left over.
    b.Feed(IfAnswer(IfParts{}) + "PT12;" + answer);
    EXPECT_TRUE(Shows(b.screen, {8, 20, shown, kLightMagenta, kBlack})) << answer;
  }
}

TEST(StatusDisplay, NoPitchAnswerNoPitch) {
  DisplayBench b;
  // An answer without a code must not draw the label alone, so columns 20 to 27 stay black.
  b.Feed(IfAnswer(IfParts{}) + "PT;");
  EXPECT_TRUE(Painted(b.screen, 8, 20, 8, 27, kBlack, kBlack));
}

TEST(StatusDisplay, ToneAreaOfRow8) {
  // On a memory channel the tone flag decides what is shown, not the mode: these parts leave the
  // mode at its default, USB, and still get the TONE indicator.
  const IfParts memory{
      .frequency = "00014300000", .channel = "03", .function = '2', .tone_on = '1'};
  IfParts memory_tone_off = memory;
  memory_tone_off.tone_on = '0';
  // Keeps the tone flag on, so that the zero frequency alone accounts for the missing indicator.
  IfParts empty_channel = memory;
  empty_channel.frequency = "00000000000";
  // The area is columns 61 to 77: TONE belongs in the first 8 cells and the PL text in the other
  // 9. The PL text needs a tone number from 01 to 38, so 00 and 39 leave it blank. Where a case
  // expects blanks after an earlier FM answer, the old text has to be wiped.
  ExpectAll({
      {"VFO in FM with tone 08",
       IfAnswer(IfParts{.mode = '4', .tone = "08"}),
       {{8, 61, Blanks(8), kBlack, kBlack},
        {8, 69, "PL 88.5", kLightCyan, kBlack},
        {8, 76, Blanks(2), kBlack, kBlack}}},
      {"VFO in FM with tone 12",
       IfAnswer(IfParts{.mode = '4', .tone = "12"}),
       {{8, 69, "PL 100   ", kLightCyan, kBlack}}},
      {"VFO in FM with tone 38",
       IfAnswer(IfParts{.mode = '4', .tone = "38"}),
       {{8, 69, "PL 250.3", kLightCyan, kBlack}}},
      {"VFO in FM, then a lone semicolon: no memory read, the tone stays",
       IfAnswer(IfParts{.mode = '4', .tone = "08"}) + ";",
       {{8, 69, "PL 88.5", kLightCyan, kBlack}}},
      {"VFO in USB: blank",
       IfAnswer(IfParts{.mode = '4', .tone = "08"}) + IfAnswer(IfParts{.tone = "08"}),
       {{8, 61, Blanks(17), kBlack, kBlack}}},
      {"VFO in FM with tones 00 and 39: no PL",
       IfAnswer(IfParts{.mode = '4', .tone = "08"}) + IfAnswer(IfParts{.mode = '4', .tone = "39"}) +
           IfAnswer(IfParts{.mode = '4', .tone = "00"}),
       {{8, 61, Blanks(17), kBlack, kBlack}}},
      {"memory with the tone off: yellow blanks",
       IfAnswer(IfParts{.mode = '4', .tone = "08"}) + IfAnswer(memory_tone_off),
       {{8, 61, Blanks(8), kBlack, kBlack},
        {8, 69, Blanks(7), kYellow, kBlack},
        {8, 76, Blanks(2), kBlack, kBlack}}},
      {"memory with the tone on, no tone number yet",
       IfAnswer(memory),
       {{8, 61, " TONE ", kLightRed, kBlack}, {8, 67, Blanks(11), kBlack, kBlack}}},
      {"memory with the tone on: the number of the memory read",
       IfAnswer(memory) + MrAnswer("12"),
       {{8, 61, " TONE ", kLightRed, kBlack}, {8, 69, "PL 100   ", kLightCyan, kBlack}}},
      {"memory with the tone on keeps the number across later answers",
       IfAnswer(memory) + MrAnswer("12") + IfAnswer(memory) + "FL009003;",
       {{8, 61, " TONE ", kLightRed, kBlack}, {8, 69, "PL 100   ", kLightCyan, kBlack}}},
      {"empty memory channel: no indicator",
       IfAnswer(memory) + MrAnswer("12") + IfAnswer(empty_channel),
       {{8, 61, Blanks(17), kBlack, kBlack}}},
  });
}

struct ToneRuleCase {
  std::string name;
  IfParts state;
  // When set, an "MR" answer with tone 12 is fed after the "IF" answer.
  bool memory_read_follows;
  std::string tone_text;
};

TEST(StatusDisplay, ToneNumberTakenOnlyWhereTheRadioReportsOne) {
  const IfParts memory{.channel = "03", .function = '2', .tone_on = '1', .tone = "08"};
  IfParts tone_off = memory, empty = memory;
  tone_off.tone_on = '0';
  empty.frequency = "00000000000";
  // The three sources carry different numbers, so the result names its origin: 05 was there
  // before, 08 is from the "IF" answer and 12 from the memory read. A VFO in FM takes both, the
  // memory read last; a memory channel with its tone on takes just the memory read; the other
  // states keep 05.
  const std::vector<ToneRuleCase> cases{
      {"VFO in USB", IfParts{.tone = "08"}, false, "05"},
      {"VFO in USB, memory read", IfParts{.tone = "08"}, true, "05"},
      {"VFO in FM", IfParts{.mode = '4', .tone = "08"}, false, "08"},
      {"VFO in FM, memory read", IfParts{.mode = '4', .tone = "08"}, true, "12"},
      {"memory, tone off", tone_off, false, "05"},
      {"memory, tone off, memory read", tone_off, true, "05"},
      {"empty memory channel, memory read", empty, true, "05"},
      {"memory, tone on", memory, false, "05"},
      {"memory, tone on, memory read", memory, true, "12"},
  };
  for (const ToneRuleCase& c : cases) {
    DisplayBench b;
    // Only the text is preset. ToneNumber has to be worked out from it while the answer is
    // handled, which the last check relies on.
    b.radio.ToneNumberText = "05";
    b.Feed(IfAnswer(c.state));
    if (c.memory_read_follows) b.Feed(MrAnswer("12"));
    SCOPED_TRACE(c.name);
    EXPECT_EQ(b.radio.ToneNumberText, c.tone_text);
    EXPECT_EQ(b.radio.ToneNumber, std::stoi(c.tone_text));
  }
}

// One character more than the TS-450S sends, as another model might: the
// tone number stays in place counted from the end, while the tone flag is
// read from the start and so shifts onto the split flag.
TEST(StatusDisplay, ToneOfALongerIfAnswer) {
  // In the second case the tone flag itself is 0. The indicator still appears because the shifted
  // read finds the split flag, which is 1.
  ExpectAll({
      {"VFO in FM: the tone number from the end",
       IfAnswer(IfParts{.fill14 = "000000", .mode = '4', .tone = "12"}),
       {{8, 69, "PL 100   ", kLightCyan, kBlack}}},
      {"memory: the tone flag from the start",
       IfAnswer(IfParts{
           .fill14 = "000000", .channel = "03", .function = '2', .split = '1', .tone_on = '0'}) +
           MrAnswer("12"),
       {{8, 61, " TONE ", kLightRed, kBlack}, {8, 69, "PL 100   ", kLightCyan, kBlack}}},
  });
}

TEST(StatusDisplay, NoMemoryNotesWipeThePromptRowOnEveryAnswer) {
  // A VFO and a memory channel behave alike here, because channel 05 has no note on this fresh
  // bench.
  for (char function : {'0', '2'}) {
    DisplayBench b;
    b.screen.Locate(13, 2);
    b.screen.Color(kWhite, kCyan);
    // Stands in for a prompt left on the row; the answer has to clear the text as well as its
    // white colour.
    b.screen.Print("MODE? 1=LSB 2=USB");
    b.Feed(IfAnswer(IfParts{.channel = "05", .function = function}));
    EXPECT_EQ(b.screen.Text(13, 1, 80), Blanks(80)) << function;
    EXPECT_TRUE(Painted(b.screen, 13, 1, 13, 80, kCyan, kCyan)) << function;
  }
}

TEST(StatusDisplay, NoteOfTheCurrentMemoryChannelOnThePromptRow) {
  DisplayBench b;
  // The entry's index and its channel text both match the channel "05" that the answer reports.
  b.p.state.memory[5].channel = "05";
  b.p.state.memory[5].notes = "RPT WEST 146.94";
  b.Feed(IfAnswer(IfParts{.channel = "05", .function = '2'}));
  EXPECT_TRUE(Shows(b.screen, {13, 1, " ", kCyan, kCyan}));
  EXPECT_TRUE(Shows(b.screen, {13, 2, "MCHL 05: RPT WEST 146.94", kWhite, kCyan}));
  // The text takes 9 + 15 = 24 cells from column 2 on, and the rest of the row, columns 26 to 80,
  // is cleared.
  EXPECT_TRUE(Shows(b.screen, {13, 26, Blanks(55), kCyan, kCyan}));

  // On a VFO the note of the channel is not shown, and the row is left alone.
  b.screen.Locate(13, 2);
  b.screen.Color(kWhite, kCyan);
  b.screen.Print("MODE?");
  b.Feed(IfAnswer(IfParts{.channel = "05", .function = '0'}));
  // "MODE?" covers exactly the five cells of "MCHL ". The remains of the note behind it show that
  // the row was neither cleared nor drawn again.
  EXPECT_TRUE(Shows(b.screen, {13, 2, "MODE?05: RPT WEST", kWhite, kCyan}));
}

TEST(StatusDisplay, LongNoteStaysOnThePromptRow) {
  DisplayBench b;
  b.p.state.memory[7].channel = "07";
  b.p.state.memory[7].notes = std::string(100, 'N');
  // Saved to show that the row below is unchanged, where a text running past column 80 would go
  // on.
  const std::string row14 = b.screen.Text(14, 1, 80);
  b.Feed(IfAnswer(IfParts{.channel = "07", .function = '2'}));
  // The row has 79 cells from column 2 on. The heading takes 9, so 70 of the 100 letters fit and
  // the rest is cut off.
  EXPECT_TRUE(Shows(b.screen, {13, 2, "MCHL 07: " + std::string(70, 'N'), kWhite, kCyan}));
  EXPECT_EQ(b.screen.Text(14, 1, 80), row14);
}

TEST(StatusDisplay, FullPollOnTheMainScreen) {
  Scenario s;
  s.Type("1");
  // All five answers of a poll in one read, with RIT, FM and a tone set so that the optional
  // fields are in the picture too.
  s.RadioSends(IfAnswer(IfParts{.offset = "+0120", .rit = '1', .mode = '4', .tone = "08"}) +
               "FL009003;PT06;SL00;SH07;");
  std::string dump;
  // Taken inside a step, while the main screen is still up and before the run ends.
  s.Then([&] { dump = DumpScreen(s.screen, 1, 13); });
  s.Run();
  EXPECT_EQ(dump, Golden("live_fields_after_poll", dump));
}

}  // namespace
}  // namespace halverin::test
