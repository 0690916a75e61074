// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_display.h"

#include <gtest/gtest.h>

#include "logbook/logbook_file.h"
#include "logbook/logbook_test_support.h"
#include "screens/main_frame.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

const std::string kEndOfLog = " END OF LOG ";
const std::string kTitle = " LOGBOOK 200 Entries Max.";
const std::string kWarning = "CAUTION ! LOGBOOK IS ALMOST FULL";

bool MainScreenShown(const Scenario& s) {
  return s.Text(10, 26, 30) == "KENWOOD HF TRANSCEIVER TS-450S" &&
         s.Text(15, 2, 16) == "F1:  RCVE SOURCE";
}

// A "C" for every page break.
Keys Continues(int count) { return Keys(count, "C"); }

TEST(LogbookDisplay, ThreeContactsOnOnePageAsReadBack) {
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", LogbookOf(3));
  Direct d;
  d.s.Then([&d] {
    const TextScreen& s = d.s.screen;
    EXPECT_TRUE(Shows(s, {1, 1, kTitle, 15, 4}));
    EXPECT_TRUE(Painted(s, 2, 1, 2, 19, 3, 3));
    EXPECT_EQ(PageShown(d.s, 69, kEndOfLog), (Page{.slots = {0, 1, 2}, .end_mark = true}));
    EXPECT_TRUE(Shows(s, {1, 69, kEndOfLog, 15, 4}));
    EXPECT_TRUE(Shows(s, {4, 37, "14.195.00", 11, 0})) << "the leading blank is lost on reading";
    EXPECT_EQ(s.Text(4, 46, 5), "     ");
    EXPECT_TRUE(Shows(s, {8, 70, "CALL2", 13, 0}));
    EXPECT_TRUE(Shows(s, {9, 1, "NOTES: note 2", 15, 0}));
    EXPECT_TRUE(Shows(s, {2, 20, "PRESS ANY KEY TO RETURN TO RADIO DISPLAY", 15, 3}));
    EXPECT_EQ(d.s.beeper.beeps, 2);
  });
  d.s.Press("q");
  ShowLogbook(d.p);
  EXPECT_TRUE(MainScreenShown(d.s));
  EXPECT_EQ(cwd.dir.Read("logbook.lgb"), LogbookOf(3)) << "the file is only read";
}

TEST(LogbookDisplay, AnEmptyFileShowsTheTitleAndTheEndMarkAtOnce) {
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", "");
  Direct d;
  std::vector<Page> pages;
  ScriptListing(d.s, {}, pages, 69, kEndOfLog);
  ShowLogbook(d.p);
  EXPECT_EQ(pages, (std::vector<Page>{{.slots = {}, .end_mark = true}}));
}

// A line whose call sign is empty or blanks is no contact: the listing
// passes over it and shows every contact after it.
TEST(LogbookDisplay, ALineWithoutACallSignIsPassedOver) {
  for (const std::string no_call : {"   ", "", "\t"}) {
    InScratchDir cwd;
    cwd.dir.Write("logbook.lgb", "A,1,USB,d,t,59,n\r\n" + no_call +
                                     ",2,USB,d,t,59,n\r\n,,,,,,\r\nC,3,USB,d,t,59,n\r\n");
    Direct d;
    std::vector<Page> pages;
    d.s.Then([&d] { EXPECT_EQ(Trimmed(d.s.Text(6, 70, 10)), "C"); });
    ScriptListing(d.s, {}, pages, 69, kEndOfLog);
    ShowLogbook(d.p);
    EXPECT_EQ(pages, (std::vector<Page>{{.slots = {0, 1}, .end_mark = true}}));
  }
}

// The call signs the first page shows.
std::vector<std::string> CallsShown(Direct& d) {
  std::vector<std::string> calls;
  d.s.Then([&] {
    for (int row = 4; row <= 20; row += 2) {
      const std::string call = Trimmed(d.s.Text(row, 70, 10));
      if (!call.empty()) calls.push_back(call);
    }
  });
  d.s.Press("q");
  ShowLogbook(d.p);
  return calls;
}

// A logbook edited by hand or made by DOS: every contact in it is listed,
// and so is the one Alt-A appends after it.
TEST(LogbookDisplay, EveryContactOfAHandEditedFileAndTheOneAppendedAfterAreListed) {
  const std::string a = "A1,14.195.00,USB,d,t,59,n", b = "B2,7.050.00,CW,d,t,59,n";
  const struct {
    std::string_view what;
    std::string file;
    std::vector<std::string> calls;
  } cases[] = {
      {"an empty line at the end", a + "\r\n" + b + "\r\n\r\n", {"A1", "B2"}},
      {"a line of blanks at the end", a + "\r\n" + b + "\r\n   ", {"A1", "B2"}},
      {"blank lines between", a + "\r\n\r\n  \r\n" + b + "\r\n", {"A1", "B2"}},
      {"CR CR LF line ends", a + "\r\r\n" + b + "\r\r\n", {"A1", "B2"}},
      {"a line cut short", "A1,14.195.00\r\n" + b + "\r\n", {"A1", "B2"}},
      {"a note opened by a quote", a + ",\"QSL\r\n" + b + "\r\n", {"A1", "B2"}},
      {"a DOS end mark with lines after it",
       a + "\r\n\x1A" + b + "\r\n" + std::string(200, ' '),
       {"A1", "B2"}},
      {"a byte-order mark", "\xEF\xBB\xBF" + a + "\r\n" + b + "\r\n", {"A1", "B2"}},
  };
  for (const auto& c : cases) {
    InScratchDir cwd;
    cwd.dir.Write("logbook.lgb", c.file);
    {
      Direct d;
      EXPECT_EQ(CallsShown(d), c.calls) << c.what;
    }
    LogTable session;
    session[0] = LogRecord{"NEW1", " 14.195.00", "USB", "01-15-1995", "14:30:05", "59", ""};
    AppendSession(session, 0, 1);
    std::vector<std::string> with_new = c.calls;
    with_new.push_back("NEW1");
    Direct d;
    EXPECT_EQ(CallsShown(d), with_new) << c.what << ": the appended contact is not listed";
  }
}

struct FullnessCase {
  int contacts;
  std::size_t pages;
  std::vector<int> last_page;
  int first_page_warned;  // 1-based; 0: never
};

// The warning comes once slot 194 has been written and stays to the end.
TEST(LogbookDisplay, AlmostFullWarningFromTheHundredAndNinetyFifthContact) {
  const FullnessCase cases[] = {
      {194, 22, SlotRange(189, 5), 0},
      {195, 22, SlotRange(189, 6), 22},
      {200, 23, {198, 199}, 22},
  };
  for (const FullnessCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.contacts) + " contacts");
    InScratchDir cwd;
    cwd.dir.Write("logbook.lgb", LogbookOf(c.contacts));
    Direct d;
    std::vector<Page> pages;
    ScriptListing(d.s, Continues(static_cast<int>(c.pages) - 1), pages, 69, kEndOfLog);
    ShowLogbook(d.p);
    ASSERT_EQ(pages.size(), c.pages);
    EXPECT_EQ(pages.back().slots, c.last_page);
    EXPECT_TRUE(pages.back().end_mark);
    for (std::size_t i = 0; i < pages.size(); ++i)
      EXPECT_EQ(pages[i].warning,
                c.first_page_warned != 0 && i + 1 >= std::size_t(c.first_page_warned))
          << "page " << i + 1;
  }
}

TEST(LogbookDisplay, TheWarningBlinksAndTheTitleSurvivesThePageBreaks) {
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", LogbookOf(200));
  Direct d;
  for (int page = 1; page <= 22; ++page) d.s.Press("C");
  d.s.Then([&d] {
    EXPECT_TRUE(Shows(d.s.screen, {1, 1, kTitle, 15, 4}));
    EXPECT_TRUE(Shows(d.s.screen, {1, 30, kWarning, 31, 0}));
    EXPECT_TRUE(Shows(d.s.screen, {1, 69, kEndOfLog, 15, 4}));
  });
  d.s.Press(" ");
  ShowLogbook(d.p);
  EXPECT_TRUE(d.s.wait.script.empty());
}

// The message stands on the radio display; only Esc goes on, and then the
// radio display is back without a listing.
TEST(LogbookDisplay, AMissingLogbookIsFileNotFoundUntilEsc) {
  InScratchDir cwd;
  Direct d;
  RedrawMainScreen(d.p.io.screen, d.p.state.frame.TuneStep);
  const std::string message = " FILE NOT FOUND ERROR - PRESS ESC KEY TO RESUME ";
  d.s.Then([&] {
    EXPECT_TRUE(Shows(d.s.screen, {2, 1, message, 15, 4}));
    EXPECT_TRUE(MainScreenShown(d.s)) << "the screen is not cleared yet";
    EXPECT_EQ(d.s.beeper.beeps, 2);
  });
  d.s.Press("x").Press(ExtendedKey(scan::F1)).Press("\r").Press(" ");
  d.s.Then([&] {
    EXPECT_TRUE(Shows(d.s.screen, {2, 1, message, 15, 4})) << "still waiting for Esc";
  });
  d.s.Press("\x1b");
  ShowLogbook(d.p);
  EXPECT_TRUE(d.s.wait.script.empty());
  EXPECT_TRUE(MainScreenShown(d.s));
  EXPECT_NE(d.s.Text(1, 1, 9), " LOGBOOK ");
  EXPECT_EQ(d.s.beeper.beeps, 2);
  EXPECT_TRUE(cwd.dir.Entries().empty()) << "reading creates no file";
}

// The records before a last one cut short are listed; the cut one keeps the
// fields it has.
TEST(LogbookDisplay, ALastRecordCutShortIsListedAsFarAsItGoes) {
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", "A,1,USB,d,t,59,n\r\nB, 14.2");
  Direct d;
  d.s.Then([&d] {
    EXPECT_EQ(d.s.Text(6, 37, 5), "14.2 ");
    EXPECT_EQ(d.s.Text(6, 51, 3), "   ") << "the fields not read stay empty";
  });
  std::vector<Page> pages;
  ScriptListing(d.s, {}, pages, 69, kEndOfLog);
  ShowLogbook(d.p);
  EXPECT_TRUE(d.s.wait.script.empty());
  EXPECT_EQ(pages, (std::vector<Page>{{.slots = {0, 1}, .end_mark = true}}));
}

// A logbook whose only line is blank is readable: the record it starts is cut
// short, has no call sign and ends the listing at once.
TEST(LogbookDisplay, ARecordCutShortBeforeAnyCallSignGivesAnEmptyListing) {
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", "\r\n");
  Direct d;
  d.p.state.logbook.LogbookTable = SessionOf(2);
  d.s.Then([&d] { EXPECT_TRUE(Shows(d.s.screen, {1, 1, kTitle, 15, 4})); });
  std::vector<Page> pages;
  ScriptListing(d.s, {}, pages, 69, kEndOfLog);
  ShowLogbook(d.p);
  EXPECT_TRUE(d.s.wait.script.empty());
  EXPECT_EQ(pages, (std::vector<Page>{{.slots = {}, .end_mark = true}}));
}

// A load that fails before reading anything leaves the table of the last
// load as it was, whatever the failure.
TEST(LogbookDisplay, AFailedLoadKeepsTheEarlierOne) {
  for (const bool as_directory : {false, true}) {
    SCOPED_TRACE(as_directory ? "a directory" : "missing");
    InScratchDir cwd;
    if (as_directory) std::filesystem::create_directory(cwd.dir.Path("logbook.lgb"));
    Direct d;
    d.p.state.logbook.LogbookTable = SessionOf(3);
    d.s.Press("\x1b");
    ShowLogbook(d.p);
    EXPECT_TRUE(d.s.wait.script.empty());
    EXPECT_EQ(d.p.state.logbook.LogbookTable, SessionOf(3));
  }
}

// A logbook that cannot be read at all is no empty logbook: the operator is
// told as for a read error, on the radio display, and nothing is listed, the
// earlier load included.
TEST(LogbookDisplay, AnUnreadableLogbookIsAWriteErrorUntilEscAndListsNothing) {
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", LogbookOf(3));
  Direct d;
  d.s.Press(" ");
  ShowLogbook(d.p);
  std::filesystem::remove(cwd.dir.Path("logbook.lgb"));
  std::filesystem::create_directory(cwd.dir.Path("logbook.lgb"));
  RedrawMainScreen(d.p.io.screen, d.p.state.frame.TuneStep);
  const int beeps = d.s.beeper.beeps;
  d.s.Then([&] {
    EXPECT_TRUE(Shows(d.s.screen, {2, 1, " WRITE ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
    EXPECT_TRUE(MainScreenShown(d.s)) << "the screen is not cleared";
    EXPECT_EQ(d.s.beeper.beeps, beeps + 2);
  });
  d.s.Press(" ").Press("\x1b");
  ShowLogbook(d.p);
  EXPECT_TRUE(d.s.wait.script.empty()) << "only Esc went on";
  EXPECT_TRUE(MainScreenShown(d.s));
  EXPECT_NE(d.s.Text(1, 1, 9), " LOGBOOK ");
  EXPECT_NE(d.s.Text(2, 1, 13), " WRITE ERROR ") << "the main screen is drawn again";
}

}  // namespace
}  // namespace halverin::test
