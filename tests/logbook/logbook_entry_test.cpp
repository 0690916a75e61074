// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_entry.h"

#include <gtest/gtest.h>

#include "logbook/logbook_test_support.h"
#include "screens/main_frame.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

// Each prompt includes its trailing blank, so its length fixes where the answer starts: this one
// has 18 characters, so typing begins in column 19 and 62 columns of row 13 are left.
const std::string kCallPrompt = " ENTER CALLSIGN : ";
const std::string kReportPrompt = " Signal Report (RST): ";
const std::string kNotePrompt = " NOTES (60 chars max): ";

::testing::AssertionResult AskedOnAFreshRow(const Scenario& s, const std::string& prompt) {
  // The prompt is checked first and its own failure is returned, so a wrong question is not
  // reported as a dirty row.
  if (::testing::AssertionResult shown = Shows(s.screen, {13, 1, prompt, 15, 3}); !shown)
    return shown;
  // The cells after the prompt must be blank up to column 80, 62 of them for the call sign prompt.
  // This is what catches remains of an earlier answer.
  const int rest = 80 - static_cast<int>(prompt.size());
  return Shows(s.screen, {13, static_cast<int>(prompt.size()) + 1, std::string(rest, ' '), 3, 3});
}

// Keys and checks are queued in the scenario first and run while LogbookEntry waits for input, so
// their order in the queue is the order of the dialog.
TEST(LogbookEntry, ThreeQuestionsOnThePromptRowEachAfterTwoBeeps) {
  Direct d;
  const std::string prompts[] = {kCallPrompt, kReportPrompt, kNotePrompt};
  const std::string answers[] = {"N0CALL", "59", "first contact on 20 m"};
  for (int q = 0; q < 3; ++q) {
    // The check runs after this loop has ended, so q is captured by value; prompts outlives the
    // call and can be taken by reference.
    d.s.Then([&d, &prompts, q] {
      EXPECT_TRUE(AskedOnAFreshRow(d.s, prompts[q]));
      EXPECT_EQ(d.s.beeper.beeps, 2 * (q + 1));
    });
    PressAll(d.s, Chars(answers[q] + "\r"));
  }
  LogbookEntry(d.p);
  const LogbookState& log = d.p.state.logbook;
  EXPECT_EQ(log.SessionCount, 1);
  const LogRecord& contact = log.SessionTable[0];
  EXPECT_EQ(contact.callSign, "N0CALL");
  EXPECT_EQ(contact.rst, "59");
  EXPECT_EQ(contact.notes, "first contact on 20 m");
  EXPECT_EQ(contact.date, "01-15-1995");
  EXPECT_EQ(contact.time, "14:30:05");
  // The slot after the last contact keeps an empty call sign, the end mark of the table.
  EXPECT_TRUE(log.SessionTable[1].callSign.empty());
  EXPECT_TRUE(Painted(d.s.screen, 13, 1, 13, 80, 3, 3)) << "the prompt row is cleared at the end";
  // Three questions at two beeps each; storing the contact and clearing the row add none.
  EXPECT_EQ(d.s.beeper.beeps, 6);
}

TEST(LogbookEntry, ContactsFillTheSlotsInTheOrderMadeAndTheClockIsReadAtTheEnd) {
  Direct d;
  for (int n = 0; n < 3; ++n) {
    PressAll(d.s, Chars("CALL" + std::to_string(n) + "\r59\r"));
    // The clock changes after the report is entered and before Enter ends the empty note. Contact
    // 1 must therefore hold 10:00:01; a clock read when its dialog opened would still give
    // 10:00:00.
    d.s.Then([&d, n] { d.s.clock.time = "10:00:0" + std::to_string(n); });
    PressAll(d.s, Chars("\r"));
  }
  // The keys for all three contacts are already queued, and each call must use up just its own
  // three answers.
  for (int n = 0; n < 3; ++n) LogbookEntry(d.p);
  const LogbookState& log = d.p.state.logbook;
  EXPECT_EQ(log.SessionCount, 3);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(log.SessionTable[n].callSign, "CALL" + std::to_string(n));
    EXPECT_EQ(log.SessionTable[n].time, "10:00:0" + std::to_string(n));
  }
  EXPECT_TRUE(log.SessionTable[3].callSign.empty());
}

TEST(LogbookEntry, ARefusedAnswerIsAskedAgainOnACleanRowAfterThreeBeeps) {
  Direct d;
  PressAll(d.s, Chars("N0,CALL\r"));
  d.s.Then([&d] {
    EXPECT_TRUE(AskedOnAFreshRow(d.s, kCallPrompt)) << "the refused text is gone";
    // Two beeps for the first question, three for the refusal, two for the question asked again.
    EXPECT_EQ(d.s.beeper.beeps, 2 + 3 + 2);
  });
  PressAll(d.s, EntryAnswers("N0CALL", "59", ""));
  LogbookEntry(d.p);
  EXPECT_EQ(d.p.state.logbook.SessionTable[0].callSign, "N0CALL");
}

// One scripted dialog and the contact it must leave. The keys hold the refused answers as well as
// the accepted ones, and refusals counts the former.
struct AnswerCase {
  const char* name;
  Keys keys;
  std::string call_sign, report, notes;
  int refusals;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase; without it a failure would print the struct as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class LogbookEntryAnswers : public testing::TestWithParam<AnswerCase> {};

// Every question costs two beeps, every refusal three more.
TEST_P(LogbookEntryAnswers, AreCutRefusedOrTakenAsTheRulesSay) {
  const AnswerCase& c = GetParam();
  Direct d;
  PressAll(d.s, c.keys);
  LogbookEntry(d.p);
  const LogRecord& contact = d.p.state.logbook.SessionTable[0];
  EXPECT_EQ(contact.callSign, c.call_sign);
  EXPECT_EQ(contact.rst, c.report);
  EXPECT_EQ(contact.notes, c.notes);
  EXPECT_LE(contact.notes.size(), 60u);
  // A refusal adds five beeps, three of its own and two for the repeated question: BlankCallSign,
  // refused twice, comes to 16.
  EXPECT_EQ(d.s.beeper.beeps, 6 + 5 * c.refusals);
  EXPECT_EQ(d.p.state.logbook.SessionCount, 1);
  // Keys left over would mean that an answer meant to be refused was accepted, or that a question
  // was skipped.
  EXPECT_TRUE(d.s.wait.script.empty()) << "every answer was asked for";
}

// Seven groups of ten and five more digits. The 60th character is a blank, so the cut note ends in
// one, which must be kept.
const std::string k75 =
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 12345";

// The report is cut to ten characters before it is checked for a comma: in "1234567890,1" the
// comma is eleventh and falls away, in "123456789,12" it is tenth and the report is refused. A
// refusal repeats that question alone, so the call sign is not typed again. Blanks are refused as
// a call sign but taken as a report, and a comma in a note turns into a blank instead of causing a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    LogbookEntry, LogbookEntryAnswers,
    testing::Values(
        AnswerCase{"Plain", EntryAnswers("N0CALL", "59", "hello"), "N0CALL", "59", "hello", 0},
        AnswerCase{"CallSignWithComma", Chars("N0,CALL\r") + EntryAnswers("N0CALL", "59", ""),
                   "N0CALL", "59", "", 1},
        AnswerCase{"EmptyCallSign", Chars("\r") + EntryAnswers("N0CALL", "59", ""), "N0CALL", "59",
                   "", 1},
        AnswerCase{"BlankCallSign", Chars("   \r,\r") + EntryAnswers("N0CALL", "59", ""), "N0CALL",
                   "59", "", 2},
        AnswerCase{"CallSignAsTyped", EntryAnswers(" dl1abc/p ", "59", ""), " dl1abc/p ", "59", "",
                   0},
        AnswerCase{"ReportOfTwelveCut", EntryAnswers("N0CALL", "123456789012", ""), "N0CALL",
                   "1234567890", "", 0},
        AnswerCase{"ReportWithComma", Chars("N0CALL\r5,9\r59\r\r"), "N0CALL", "59", "", 1},
        AnswerCase{"CommaCutAwayWithTheReport", EntryAnswers("N0CALL", "1234567890,1", ""),
                   "N0CALL", "1234567890", "", 0},
        AnswerCase{"CommaWithinTheFirstTen", Chars("N0CALL\r123456789,12\r599\r\r"), "N0CALL",
                   "599", "", 1},
        AnswerCase{"EmptyReport", Chars("N0CALL\r\r59\r\r"), "N0CALL", "59", "", 1},
        AnswerCase{"BlankReportTaken", EntryAnswers("N0CALL", "   ", ""), "N0CALL", "   ", "", 0},
        AnswerCase{"NoteOf75Cut", EntryAnswers("N0CALL", "59", k75), "N0CALL", "59",
                   k75.substr(0, 60), 0},
        AnswerCase{"NoteCommasBecomeBlanks", EntryAnswers("N0CALL", "59", "QSL via bureau, thanks"),
                   "N0CALL", "59", "QSL via bureau  thanks", 0},
        AnswerCase{"NoteQuotesAndBlanksKept", EntryAnswers("N0CALL", "59", " \"tnx\" fer QSO "),
                   "N0CALL", "59", " \"tnx\" fer QSO ", 0}),
    [](const testing::TestParamInfo<AnswerCase>& param_info) {
      // The name becomes part of the test's name, so it must be unique and free of blanks and
      // punctuation.
      return std::string(param_info.param.name);
    });

struct ModeCase {
  char mode;
  std::string name;
};

// The IF answer comes while the call sign is typed and is taken after it.
TEST(LogbookEntry, ModeNameFromTheRadiosModeCode) {
  // Codes 3 and 7 share a name, as do 6 and 9; 8 and 0 give an empty one.
  const ModeCase cases[] = {
      {'1', "LSB"}, {'2', "USB"}, {'3', "CW"}, {'4', "FM"},  {'5', "AM"},
      {'6', "FSK"}, {'7', "CW"},  {'8', ""},   {'9', "FSK"}, {'0', ""},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode);
    // A new program for each code keeps the mode of the case before from showing through.
    Direct d;
    d.s.Type("N0");
    d.s.RadioSends(IfAnswer(IfParts{.mode = c.mode}));
    PressAll(d.s, Chars("CALL\r") + Chars("59\r\r"));
    LogbookEntry(d.p);
    EXPECT_EQ(d.p.state.logbook.SessionTable[0].modeName, c.name);
    EXPECT_EQ(d.p.state.logbook.SessionTable[0].freqText, " 14.250.00");
  }
}

TEST(LogbookEntry, ARecordedModeIsNotCarriedIntoAContactInTune) {
  Direct d;
  d.s.RadioSends(IfAnswer(IfParts{.mode = '3'}));
  PressAll(d.s, EntryAnswers("N0CALL", "599", ""));
  // Code 8 has no name, so the second contact must store an empty mode; a leftover "CW" would log
  // a mode the radio was no longer in.
  d.s.RadioSends(IfAnswer(IfParts{.mode = '8'}));
  PressAll(d.s, EntryAnswers("DL1ABC", "599", ""));
  LogbookEntry(d.p);
  LogbookEntry(d.p);
  EXPECT_EQ(d.p.state.logbook.SessionTable[0].modeName, "CW");
  EXPECT_EQ(d.p.state.logbook.SessionTable[1].modeName, "");
}

// The radio has sent nothing, yet the contact is still taken, with both fields empty.
TEST(LogbookEntry, BeforeAnyAnswerFrequencyAndModeStayEmpty) {
  Direct d;
  PressAll(d.s, EntryAnswers("N0CALL", "59", ""));
  LogbookEntry(d.p);
  EXPECT_EQ(d.p.state.logbook.SessionTable[0].freqText, "");
  EXPECT_EQ(d.p.state.logbook.SessionTable[0].modeName, "");
}

// Nothing is parsed while a line is typed; what waited is parsed between the
// questions, so the contact records the frequency of the latest answer.
TEST(LogbookEntry, AnswersThatWaitedAreTakenBetweenTheQuestions) {
  Direct d;
  d.s.Type("N0");
  d.s.RadioSends(IfAnswer(IfParts{}));
  d.s.Then([&d] { EXPECT_EQ(d.p.state.radio.FreqText, "") << "not while the line is typed"; });
  PressAll(d.s, Chars("CALL\r"));
  d.s.Then([&d] {
    EXPECT_EQ(d.p.state.radio.FreqText, " 14.250.00");
    EXPECT_TRUE(AskedOnAFreshRow(d.s, kReportPrompt)) << "the question comes after the update";
  });
  PressAll(d.s, Chars("59\r"));
  // This answer waits while the note is typed, and no question follows, so it must be parsed after
  // the note and before the contact is stored. The megahertz are padded to a fixed width: 7.050.00
  // gets two leading blanks where 14.250.00 gets one.
  d.s.RadioSends(IfAnswer(IfParts{.frequency = "00007050000", .mode = '1'}));
  PressAll(d.s, Chars("note\r"));
  LogbookEntry(d.p);
  EXPECT_EQ(d.p.state.logbook.SessionTable[0].freqText, "  7.050.00");
  EXPECT_EQ(d.p.state.logbook.SessionTable[0].modeName, "LSB");
}

// An answer longer than the prompt row runs onto the key legend while it is
// typed; the legend is whole again after the question.
TEST(LogbookEntry, LongAnswersLeaveTheLegendAsItWas) {
  Direct d;
  RedrawMainScreen(d.p.io.screen, d.p.state.frame.TuneStep);
  // A copy taken with the legend drawn and nothing typed yet, to compare against at the end.
  const TextScreen before = d.s.screen;
  // The call sign's first 62 characters fill row 13 after the question, the
  // other 38 stand on row 14 until Enter.
  PressAll(d.s, Chars(std::string(100, 'K')));
  d.s.Then([&d, &before] {
    EXPECT_EQ(d.s.Text(13, 19, 62), std::string(62, 'K'));
    EXPECT_EQ(d.s.Text(14, 1, 38), std::string(38, 'K'));
    // Shows that the legend really was overwritten; otherwise the final comparison would prove
    // nothing.
    EXPECT_NE(d.s.Text(14, 1, 38), before.Text(14, 1, 38));
  });
  // The note overruns too: its prompt takes 23 columns, so 57 of the 75 characters fit on row 13
  // and 18 go onto row 14.
  PressAll(d.s, Chars("\r59\r" + k75 + "\r"));
  LogbookEntry(d.p);
  // Row 13 is left out because the dialog clears it.
  for (int row = 14; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(d.s.At(row, col), before.At(row, col)) << "row " << row << " col " << col;
  // Unlike the report and the note, a call sign of this length is not cut.
  EXPECT_EQ(d.p.state.logbook.SessionTable[0].callSign, std::string(100, 'K'));
}

// The 200th contact takes the last slot but one; the end mark stays.
TEST(LogbookEntry, TheTwoHundredthContactIsTakenAndTheNextRefused) {
  Direct d;
  LogbookState& log = d.p.state.logbook;
  // Table and count are set by hand and must agree: slots 0 to 198 are filled, so the next contact
  // goes into slot 199.
  log.SessionTable = SessionOf(199);
  log.SessionCount = 199;
  PressAll(d.s, EntryAnswers("LAST", "59", ""));
  LogbookEntry(d.p);
  EXPECT_EQ(log.SessionCount, 200);
  EXPECT_EQ(log.SessionTable[199].callSign, "LAST");
  EXPECT_TRUE(log.SessionTable[200].callSign.empty());

  // The accepted contact has already beeped, so the refusal's three beeps are counted from here.
  const int beeps = d.s.beeper.beeps;
  const std::string message =
      " SESSION LOG FULL - ALT-A APPENDS IT, ! STARTS A NEW SESSION - PRESS A KEY ";
  d.s.Then([&] {
    EXPECT_TRUE(Shows(d.s.screen, {13, 1, message, 15, 3}));
    EXPECT_EQ(d.s.beeper.beeps, beeps + 3);
  });
  d.s.Press("x");
  LogbookEntry(d.p);
  EXPECT_TRUE(d.s.wait.script.empty()) << "the message waits for a key";
  EXPECT_EQ(log.SessionCount, 200);
  EXPECT_TRUE(log.SessionTable[200].callSign.empty());
  EXPECT_TRUE(Painted(d.s.screen, 13, 1, 13, 80, 3, 3));
}

// The status display rewrites the prompt row with every answer; the message
// is put back until the operator has seen it.
TEST(LogbookEntry, TheFullMessageStaysThroughAnswersFromTheRadio) {
  Direct d;
  // The table itself stays empty, so the count alone has to bring up the message.
  d.p.state.logbook.SessionCount = 200;
  d.s.RadioSends(IfAnswer(IfParts{}));
  d.s.Then([&d] { EXPECT_EQ(d.s.Text(13, 1, 18), " SESSION LOG FULL "); });
  d.s.Press("x");
  LogbookEntry(d.p);
  // Makes sure the answer was really parsed while the message stood; if it were left waiting, the
  // check above would pass without testing the repaint.
  EXPECT_EQ(d.p.state.radio.FreqText, " 14.250.00") << "the answer was handled";
}

}  // namespace
}  // namespace halverin::test
