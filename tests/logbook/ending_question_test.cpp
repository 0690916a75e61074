// SPDX-License-Identifier: GPL-3.0-or-later
// Q and "!" with contacts not in the logbook file yet: asked first, every
// answer; with none, they end or reset at once as before.
#include "logbook/ending_question.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logbook/logbook_test_support.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

const Key kAltE = ExtendedKey(scan::AltE);
const Key kAltA = ExtendedKey(scan::AltA);
const Key kEsc = "\x1b";

const std::string kLine = "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first\r\n";

std::string QuestionFor(const std::string& contacts, const std::string& without) {
  return " " + contacts + " NOT IN THE LOGBOOK - (A)PPEND, " + without + ", (Esc) BACK ? ";
}

// The program on the simulated radio in a scratch directory, `entries`
// contacts entered.
struct EndingRun {
  explicit EndingRun(int entries) {
    s.WithSimulatedRadio().Type("1");
    for (int n = 0; n < entries; ++n) {
      s.Press(kAltE);
      PressAll(s, EntryAnswers(n == 0 ? "N0CALL" : "CALL" + std::to_string(n), "59", "first"));
    }
  }
  // Looks at the screen and the beeps as the question stands.
  void ExpectQuestion(const std::string& question) {
    s.Then([this, question] {
      EXPECT_TRUE(Shows(s.screen, {13, 1, question, 15, 3}));
      EXPECT_EQ(s.beeper.beeps, beeps_before + 2);
    });
  }
  // Q or "!", the beeps counted before it.
  void PressEnding(const Key& key) {
    s.Then([this] { beeps_before = s.beeper.beeps; });
    s.Press(key);
  }
  bool Introduced() const { return s.Text(5, 27, 9) == " HALVERIN"; }
  std::string Logbook() const {
    const std::string path = cwd.dir.Path("logbook.lgb");
    return std::filesystem::is_regular_file(path) ? cwd.dir.Read("logbook.lgb") : "<none>";
  }

  InScratchDir cwd;
  Scenario s;
  int beeps_before = 0;
};

TEST(EndingQuestion, WithNothingToAppendQAndResetActAtOnce) {
  for (const bool appended : {false, true}) {
    SCOPED_TRACE(appended ? "all appended" : "no contacts");
    {
      EndingRun run(appended ? 1 : 0);
      if (appended) run.s.Press(kAltA);
      run.s.Type("q");
      EXPECT_EQ(run.s.Run(), 0) << "no question waits";
    }
    EndingRun run(appended ? 1 : 0);
    if (appended) run.s.Press(kAltA);
    run.s.Type("!");
    run.s.Then([&] { EXPECT_TRUE(run.Introduced()); });
    EXPECT_EQ(run.s.Run(), -1);
    EXPECT_TRUE(run.s.wait.script.empty());
  }
}

TEST(EndingQuestion, QuitWithoutAppendingEndsAndWritesNothing) {
  for (const Key& answer : Keys{"Q", "q"}) {
    EndingRun run(1);
    run.PressEnding("Q");
    run.ExpectQuestion(QuestionFor("1 CONTACT", "(Q)UIT WITHOUT"));
    run.s.Press("x").Press("R").Press(ExtendedKey(scan::F1));  // not answers
    run.s.Then([&] {
      EXPECT_TRUE(Shows(run.s.screen, {13, 1, QuestionFor("1 CONTACT", "(Q)UIT WITHOUT"), 15, 3}));
    });
    run.s.Press(answer);
    EXPECT_EQ(run.s.Run(), 0) << answer;
    EXPECT_TRUE(run.s.wait.script.empty()) << "the question took the keys";
    EXPECT_EQ(run.Logbook(), "<none>");
    EXPECT_FALSE(run.s.port.IsOpen());
  }
}

TEST(EndingQuestion, AppendThenQuitOrReset) {
  {
    EndingRun run(1);
    run.PressEnding("q");
    run.ExpectQuestion(QuestionFor("1 CONTACT", "(Q)UIT WITHOUT"));
    run.s.Press("a");
    EXPECT_EQ(run.s.Run(), 0);
    EXPECT_TRUE(run.s.wait.script.empty());
    EXPECT_EQ(run.Logbook(), kLine);
  }
  EndingRun run(3);
  run.PressEnding("!");
  run.ExpectQuestion(QuestionFor("3 CONTACTS", "(R)ESET WITHOUT"));
  run.s.Press("A");
  run.s.Then([&] { EXPECT_TRUE(run.Introduced()); });
  run.s.Type("1q");  // a fresh run: nothing to append, so Q quits at once
  EXPECT_EQ(run.s.Run(), 0);
  EXPECT_EQ(run.Logbook(), kLine + "CALL1, 14.195.00,USB,01-15-1995,14:30:05,59,first\r\n" +
                               "CALL2, 14.195.00,USB,01-15-1995,14:30:05,59,first\r\n");
}

TEST(EndingQuestion, ResetWithoutAppendingDropsTheContacts) {
  for (const Key& answer : Keys{"R", "r"}) {
    EndingRun run(2);
    run.PressEnding("!");
    run.ExpectQuestion(QuestionFor("2 CONTACTS", "(R)ESET WITHOUT"));
    run.s.Press("Q");  // the quit letter is no answer here
    run.s.Press(answer);
    run.s.Then([&] { EXPECT_TRUE(run.Introduced()); });
    run.s.Type("1q");
    EXPECT_EQ(run.s.Run(), 0) << answer;
    EXPECT_EQ(run.Logbook(), "<none>");
  }
}

// Esc goes back to the radio display; the key sends nothing of its own, and
// the contacts are still to be appended, so the question comes again.
TEST(EndingQuestion, EscGoesBackWithNothingSent) {
  for (const Key& key : Keys{"q", "!"}) {
    EndingRun run(1);
    std::size_t writes = 0;
    run.s.Then([&] { writes = run.s.port.writes.size(); });
    run.s.Press(key).Press(kEsc);
    run.s.Then([&] {
      EXPECT_TRUE(Painted(run.s.screen, 13, 1, 13, 80, 3, 3)) << "the question is gone";
      EXPECT_EQ(run.s.Text(10, 26, 30), "KENWOOD HF TRANSCEIVER TS-450S");
      ASSERT_EQ(run.s.port.writes.size(), writes + 1);
      EXPECT_EQ(run.s.port.writes.back(), "IF;" + std::string(kPollSent)) << key;
    });
    run.PressEnding(key);
    run.ExpectQuestion(QuestionFor("1 CONTACT", key == "q" ? "(Q)UIT WITHOUT" : "(R)ESET WITHOUT"));
    run.s.Press(kEsc);
    EXPECT_EQ(run.s.Run(), -1);
    EXPECT_TRUE(run.s.wait.script.empty());
    EXPECT_EQ(run.Logbook(), "<none>");
  }
}

// A failed append is told, and the program stays: nothing is lost.
TEST(EndingQuestion, AFailedAppendShowsWriteErrorAndStays) {
  for (const Key& key : Keys{"q", "!"}) {
    EndingRun run(1);
    std::filesystem::create_directory(run.cwd.dir.Path("logbook.lgb"));
    run.s.Press(key).Press("a");
    run.s.Then([&] {
      EXPECT_TRUE(Shows(run.s.screen, {2, 1, " WRITE ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
    });
    run.s.Press(kEsc);
    run.s.Then([&] {
      EXPECT_EQ(run.s.Text(10, 26, 30), "KENWOOD HF TRANSCEIVER TS-450S") << key;
      std::filesystem::remove(run.cwd.dir.Path("logbook.lgb"));
    });
    run.PressEnding(key);
    run.ExpectQuestion(QuestionFor("1 CONTACT", key == "q" ? "(Q)UIT WITHOUT" : "(R)ESET WITHOUT"));
    run.s.Press("a");
    if (key == "!") run.s.Type("1q");
    EXPECT_EQ(run.s.Run(), 0) << key;
    EXPECT_EQ(run.Logbook(), kLine);
  }
}

// The port dialog asks nothing about contacts: its quit appends them first,
// and its continue carries them into the restarted run.
TEST(EndingQuestion, ALostRadioLinkCostsNoContacts) {
  {
    SCOPED_TRACE("Q at the port dialog");
    EndingRun run(1);
    run.s.Then([&] { run.s.port.cts_down = true; }).Type("z");
    run.s.Then([&] { EXPECT_EQ(run.s.Text(16, 23, 35), " Press C to continue or Q to quit. "); });
    run.s.Type("q");
    EXPECT_EQ(run.s.Run(), 1);
    EXPECT_EQ(run.Logbook(), kLine);
  }
  {
    SCOPED_TRACE("C at the port dialog, then Alt-A");
    EndingRun run(1);
    run.s.Then([&] { run.s.port.cts_down = true; }).Type("z").Type("c");
    run.s.Then([&] {
      EXPECT_TRUE(run.Introduced());
      run.s.port.cts_down = false;
    });
    run.s.Type("1").Press(kAltA).Type("q");
    EXPECT_EQ(run.s.Run(), 0) << "nothing left to ask about";
    EXPECT_EQ(run.Logbook(), kLine);
  }
  {
    SCOPED_TRACE("the device lost and back at the port dialog, then Alt-A");
    EndingRun run(1);
    run.s.Then([&] {
      run.s.port.hung_up = true;
      run.s.port.device = DeviceAtPath::Gone;
    });
    run.s.Then([&] {
      EXPECT_EQ(run.s.Text(16, 23, 35), " Press C to continue or Q to quit. ");
      run.s.port.hung_up = false;
      run.s.port.device = DeviceAtPath::New;
    });
    run.s.Then([&] { run.s.port.device = DeviceAtPath::Same; }).Press(kAltA).Type("q");
    EXPECT_EQ(run.s.Run(), 0) << "nothing left to ask about";
    EXPECT_EQ(run.Logbook(), kLine);
  }
}

}  // namespace
}  // namespace halverin::test
