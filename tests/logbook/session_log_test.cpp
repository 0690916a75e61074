// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/session_log.h"

#include <gtest/gtest.h>

#include "core/continuations.h"
#include "logbook/contact_listing.h"
#include "logbook/logbook_display.h"
#include "logbook/logbook_test_support.h"
#include "platform/failure.h"
#include "radio/reception.h"
#include "screens/main_frame.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

// The blanks at both ends belong to the mark: its 16 characters fill columns 65 to 80 of row 1.
const std::string kEndOfSession = " END OF SESSION ";
const std::string kReturnPrompt = "PRESS ANY KEY TO RETURN TO RADIO DISPLAY";

// Asks for two texts far apart, the title on row 10 and a key label on row 15, so a partly drawn
// screen does not pass.
bool MainScreenShown(const Scenario& s) {
  return s.Text(10, 26, 30) == "KENWOOD HF TRANSCEIVER TS-450S" &&
         s.Text(15, 2, 16) == "F1:  RCVE SOURCE";
}

TEST(SessionLog, AContactOnTwoRowsInItsColours) {
  Direct d;
  d.p.state.logbook.SessionTable[0] =
      LogRecord{"N0CALL", " 14.195.00", "USB", "01-15-1995", "14:30:05", "59", "first contact"};
  d.p.state.logbook.SessionCount = 1;
  // The script is queued before ShowSessionLog runs, because that call returns only when the
  // listing is over. This check stands ahead of the key press, so it sees the finished page while
  // the listing waits for a key.
  d.s.Then([&d] {
    const TextScreen& s = d.s.screen;
    EXPECT_TRUE(Shows(s, {1, 1, " SESSION LOG ", 15, 4}));
    EXPECT_TRUE(Painted(s, 2, 1, 2, 19, 3, 3)) << "the bar";
    EXPECT_TRUE(Shows(s, {4, 1, " 0 ", 11, 0}));
    EXPECT_TRUE(Shows(s, {4, 10, "01-15-1995", 10, 0}));
    EXPECT_TRUE(Shows(s, {4, 24, "14:30:05", 14, 0}));
    EXPECT_TRUE(Shows(s, {4, 37, " 14.195.00", 11, 0})) << "as entered, with its leading blank";
    EXPECT_TRUE(Shows(s, {4, 51, "USB", 10, 0}));
    EXPECT_TRUE(Shows(s, {4, 60, "59", 12, 0}));
    EXPECT_TRUE(Shows(s, {4, 70, "N0CALL", 13, 0}));
    EXPECT_TRUE(Shows(s, {5, 1, "NOTES: first contact", 15, 0}));
    EXPECT_TRUE(Painted(s, 6, 1, 25, 80, 0)) << "nothing below the one contact";
    EXPECT_TRUE(Shows(s, {1, 65, kEndOfSession, 15, 4}));
    EXPECT_TRUE(Shows(s, {2, 20, kReturnPrompt, 15, 3}));
    EXPECT_EQ(d.s.beeper.beeps, 2);
  });
  d.s.Press(ExtendedKey(scan::F1));
  ShowSessionLog(d.p);
  // An empty script shows that the key was really taken; a listing that returned without waiting
  // would leave it behind.
  EXPECT_TRUE(d.s.wait.script.empty()) << "an extended key ends the listing too";
  EXPECT_TRUE(MainScreenShown(d.s));
}

// A long call sign (or a field of a file edited by hand) keeps to its cells:
// nothing runs into the next field or onto the notes row.
TEST(SessionLog, FieldsStayInTheirCells) {
  Direct d;
  d.p.state.logbook.SessionTable[0] = LogRecord{"VE3/N0CALL/PORTABLE", "14.195.00 extra", "USB",
                                                "01-15-1995 Sunday",   "14:30:05 UTC",    "59",
                                                std::string(90, 'n')};
  d.s.Then([&d] {
    const TextScreen& s = d.s.screen;
    // Each field is cut where the next begins. The date has columns 10 to 23, 14 cells, so
    // "01-15-1995 Sunday" ends at "Sun"; the call sign has columns 70 to 80 and keeps 11
    // characters.
    EXPECT_EQ(s.Text(4, 1, 80),
              " 0       01-15-1995 Sun14:30:05 UTC 14.195.00 extrUSB      59        VE3/N0CALL/");
    // "NOTES: " takes 7 of the 80 columns, leaving room for 73 of the 90 characters.
    EXPECT_TRUE(Shows(s, {5, 1, "NOTES: " + std::string(73, 'n'), 15, 0}));
    EXPECT_TRUE(Painted(s, 6, 1, 6, 80, 0)) << "no wrap onto the next contact's row";
  });
  d.s.Press(" ");
  ShowSessionLog(d.p);
}

TEST(SessionLog, NoContactsShowsTheEndMarkAtOnce) {
  Direct d;
  std::vector<Page> pages;
  // With no break keys the script is one look and one blank, so a listing that stopped at a page
  // break would not match.
  ScriptListing(d.s, {}, pages, 65, kEndOfSession);
  ShowSessionLog(d.p);
  EXPECT_EQ(pages, (std::vector<Page>{{.slots = {}, .end_mark = true}}));
  EXPECT_EQ(d.s.beeper.beeps, 2) << "only the key prompt's";
}

// One listing to run: break_keys holds one key for each page break, and pages holds one more entry
// than that, for the look at the end. The name becomes part of the test name, so it must be unique
// and made of letters and digits.
struct ListingCase {
  const char* name;
  int contacts;
  Keys break_keys;
  std::vector<Page> pages;
};

// Lets the test framework show a failing case by its name. It must stay in the namespace of
// ListingCase to be found.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

class SessionLogPages : public testing::TestWithParam<ListingCase> {};

TEST_P(SessionLogPages, NineContactsToAPage) {
  const ListingCase& c = GetParam();
  Direct d;
  d.p.state.logbook.SessionTable = SessionOf(c.contacts);
  d.p.state.logbook.SessionCount = c.contacts;
  std::vector<Page> pages;
  ScriptListing(d.s, c.break_keys, pages, 65, kEndOfSession);
  ShowSessionLog(d.p);
  EXPECT_EQ(pages, c.pages);
  EXPECT_TRUE(d.s.wait.script.empty());
  // The abort flag must be down again after every case, the aborted ones included, or it could cut
  // the next listing short.
  EXPECT_FALSE(d.p.state.listing.ListAbort);
  EXPECT_TRUE(MainScreenShown(d.s));
}

// Nine contacts fill rows 4 to 20, two rows each. The break follows the ninth contact even when
// none is left, so nine contacts end on an empty page with the end mark. Twenty make pages of 9, 9
// and 2 with two breaks. After an abort there is still a last page with the end mark, waiting for
// a key.
INSTANTIATE_TEST_SUITE_P(
    SessionLog, SessionLogPages,
    testing::Values(ListingCase{"One", 1, {}, {{.slots = {0}, .end_mark = true}}},
                    ListingCase{"Eight", 8, {}, {{.slots = SlotRange(0, 8), .end_mark = true}}},
                    ListingCase{"NineBreakAfterTheNinth",
                                9,
                                {"C"},
                                {{.slots = SlotRange(0, 9), .at_break = true},
                                 {.slots = {}, .end_mark = true}}},
                    ListingCase{"Twenty",
                                20,
                                {"C", "c"},
                                {{.slots = SlotRange(0, 9), .at_break = true},
                                 {.slots = SlotRange(9, 9), .at_break = true},
                                 {.slots = {18, 19}, .end_mark = true}}},
                    ListingCase{"TwentyAbortedAtTheFirstBreak",
                                20,
                                {"A"},
                                {{.slots = SlotRange(0, 9), .at_break = true},
                                 {.slots = {}, .end_mark = true}}},
                    ListingCase{"LowerCaseAbort",
                                20,
                                {"C", "a"},
                                {{.slots = SlotRange(0, 9), .at_break = true},
                                 {.slots = SlotRange(9, 9), .at_break = true},
                                 {.slots = {}, .end_mark = true}}}),
    [](const testing::TestParamInfo<ListingCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(SessionLog, PageBreakAsksAndIgnoresOtherKeys) {
  Direct d;
  // SessionCount is not set here, yet ten contacts are expected on the screen: filling the table
  // is enough for the listing.
  d.p.state.logbook.SessionTable = SessionOf(10);
  d.s.Then([&d] {
    const TextScreen& s = d.s.screen;
    EXPECT_TRUE(Shows(s, {2, 27, " (C)ontinue   or   (A)bort", 15, 3}));
    // The question's 26 characters fill columns 27 to 52, so its second part, in another colour,
    // starts at 53.
    EXPECT_TRUE(Shows(s, {2, 53, "   ?", 31, 3}));
    EXPECT_TRUE(Painted(s, 2, 1, 2, 80, 3)) << "the bar around the question";
    EXPECT_EQ(d.s.beeper.beeps, 2);
  });
  d.s.Press("x").Press(ExtendedKey(scan::F1)).Press("\r");
  // Had one of the three keys counted as an answer, slot 9 or an empty page would be showing now.
  d.s.Then([&d] { EXPECT_EQ(PageShown(d.s, 65, kEndOfSession).slots, SlotRange(0, 9)); });
  d.s.Press("C");
  d.s.Then([&d] {
    const TextScreen& s = d.s.screen;
    EXPECT_TRUE(Shows(s, {1, 1, " SESSION LOG ", 15, 4}));
    EXPECT_TRUE(Shows(s, {4, 1, " 9 ", 11, 0}));
    // The tenth contact takes rows 4 and 5 only. The rows below still held contacts 1 to 8 at the
    // break and must have been cleared.
    EXPECT_TRUE(Painted(s, 6, 1, 22, 80, 0, 0)) << "the rest of the page cleared to black";
    EXPECT_TRUE(Shows(s, {2, 20, kReturnPrompt, 15, 3}));
    EXPECT_TRUE(Painted(s, 2, 1, 2, 19, 3, 3)) << "the question is gone";
  });
  d.s.Press(" ");
  ShowSessionLog(d.p);
  EXPECT_TRUE(d.s.wait.script.empty());
}

// "A" ends only the listing in which it was chosen.
TEST(SessionLog, AnAbortedListingLeavesTheNextOnesWhole) {
  // ShowLogbook reads the file from the current directory, so this object has to stay alive until
  // the last listing is done.
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", LogbookOf(12));
  Direct d;
  d.p.state.logbook.SessionTable = SessionOf(20);
  std::vector<Page> aborted, again, logbook;
  // The three scripts form one queue, used up in the order of the calls below. A listing that took
  // one key too many or too few would upset those after it.
  ScriptListing(d.s, {"A"}, aborted, 65, kEndOfSession);
  ScriptListing(d.s, {"C", "C"}, again, 65, kEndOfSession);
  ScriptListing(d.s, {"C"}, logbook, 69, " END OF LOG ");
  ShowSessionLog(d.p);
  ShowSessionLog(d.p);
  ShowLogbook(d.p);
  EXPECT_EQ(aborted.back(), (Page{.slots = {}, .end_mark = true}));
  EXPECT_EQ(again.front().slots, SlotRange(0, 9));
  EXPECT_EQ(again.back(), (Page{.slots = {18, 19}, .end_mark = true})) << "all pages this time";
  EXPECT_EQ(logbook.front().slots, SlotRange(0, 9));
  // The logbook's 12 contacts split into 9 and 3, apart from the 20 in the session table.
  EXPECT_EQ(logbook.back(), (Page{.slots = {9, 10, 11}, .end_mark = true}));
}

// Answers from the radio during a listing update the radio state but leave
// the listing as it is; once the main screen is back they are drawn again.
TEST(SessionLog, AnswersDuringTheListingDrawNothingOverIt) {
  Direct d;
  d.p.state.logbook.SessionTable = SessionOf(10);
  std::vector<TextScreen> seen;
  d.s.Then([&d, &seen] { seen.push_back(d.s.screen); });
  // The IF answer goes first on purpose: an FL answer before any IF answer makes the listing fail
  // with MissingRadioState.
  d.s.RadioSends(IfAnswer(IfParts{.frequency = "00007050000"}) + "FL009003;SM0015;");
  d.s.Then([&d, &seen] {
    seen.push_back(d.s.screen);
    EXPECT_EQ(d.p.state.radio.FreqText, "  7.050.00") << "the state follows the radio";
  });
  d.s.Press("C");
  d.s.RadioSends(IfAnswer(IfParts{}));
  d.s.Then([&d, &seen] { seen.push_back(d.s.screen); });
  d.s.Press(" ");
  ShowSessionLog(d.p);
  // ASSERT, because the checks below index all three snapshots.
  ASSERT_EQ(seen.size(), 3u);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(seen[1].At(row, col), seen[0].At(row, col)) << "row " << row << " col " << col;
  EXPECT_EQ(seen[2].Text(4, 1, 3), " 9 ");
  // The main screen draws its frequency on this same row, from column 39, so a status drawn over
  // the listing would spoil this text.
  EXPECT_EQ(seen[2].Text(4, 37, 10), " 14.195.00") << "the second page is not drawn over either";
  EXPECT_EQ(d.p.state.radio.FreqText, " 14.250.00");
  EXPECT_FALSE(d.p.state.listing.status_held);

  // The script is used up, so the answer goes straight into the port's input and ReceptionCheck is
  // called by hand to parse and draw it.
  d.s.port.incoming += IfAnswer(IfParts{});
  ReceptionCheck(d.p);
  EXPECT_EQ(d.s.Text(4, 39, 19), "VFO A  -  14.250.00") << "drawn again on the main screen";
}

// A recovery that abandons the listing (an answer before any IF answer)
// leaves the main screen behind, with the status display no longer held.
TEST(SessionLog, AnAbandonedListingLeavesTheMainScreen) {
  Direct d;
  d.p.state.logbook.SessionTable = SessionOf(10);
  // The abort comes first, so the failure strikes while the listing is ending with its abort flag
  // raised and the status display held. Both must be undone on the way out through the exception.
  // No closing key is queued, as the failure comes before one is needed.
  d.s.Press("A");
  d.s.RadioSends("FL009003;");
  bool missing_state = false;
  try {
    ShowSessionLog(d.p);
  } catch (const Failure& failure) {
    // The flag stays false both when nothing is thrown and when the failure is of another kind, so
    // one check covers the two.
    missing_state = failure.kind() == FailureKind::MissingRadioState;
  }
  EXPECT_TRUE(missing_state);
  EXPECT_TRUE(MainScreenShown(d.s));
  EXPECT_FALSE(d.p.state.listing.status_held);
  EXPECT_FALSE(d.p.state.listing.ListAbort);
}

}  // namespace
}  // namespace halverin::test
