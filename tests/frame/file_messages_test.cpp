// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/continuations.h"
#include "frame/error_handling.h"
#include "support/scenario.h"

namespace halverin::test {
namespace {

// Runs HandleFailure directly on a Program built over a Scenario and checks the message, the keys
// it takes and where control goes next. The keys are scripted before the call, because the wait
// for Esc happens inside it. In the database utilities the call leaves by a continuation
// exception; outside them it returns with the radio display drawn, and a port failure answered
// with q ends the program.
struct FileErrorCase {
  FailureKind kind;
  std::string text;
  bool stays_after_esc;
};

// Three kinds share one text and one outcome; only a missing file keeps its message on row 2 after
// Esc.
const std::vector<FileErrorCase> kFileErrors{
    {FailureKind::FileNotFound, " FILE NOT FOUND ERROR - PRESS ESC KEY TO RESUME ", true},
    {FailureKind::DeviceIoError, " WRITE ERROR - PRESS ESC KEY TO RESUME ", false},
    {FailureKind::DiskFull, " WRITE ERROR - PRESS ESC KEY TO RESUME ", false},
    {FailureKind::DiskNotReady, " WRITE ERROR - PRESS ESC KEY TO RESUME ", false},
};

// Row 2 in white on red with two beeps; only Esc goes on.
TEST(FileMessages, WaitForEscThenResumeInTheUtilities) {
  for (const FileErrorCase& c : kFileErrors) {
    SCOPED_TRACE(c.text);
    Scenario s;
    Program p{s.io, ProgramState{}};
    p.state.error_handling = ErrorHandling::General;
    p.state.in_database_utilities = true;
    // None of these three keys may dismiss the message: the step after them still finds it in
    // full.
    s.Type("xq").Extended(59);
    s.Then([&] {
      EXPECT_EQ(s.Text(2, 1, static_cast<int>(c.text.size())), c.text);
      EXPECT_EQ(s.At(2, 2).fg, 15);
      EXPECT_EQ(s.At(2, 2).bg, 4);
      EXPECT_EQ(s.At(2, 80).bg, 3) << "the rest of the row is wiped cyan";
      EXPECT_EQ(s.beeper.beeps, 2);
    });
    s.Press("\x1b");
    bool to_file_name = false, to_menu = false;
    try {
      HandleFailure(p, Failure(c.kind, FailureSource::File, "disk"));
    } catch (const ContinueAtFileNameDialog&) {
      to_file_name = true;
    } catch (const ContinueAtDatabaseMenu&) {
      to_menu = true;
    }
    EXPECT_EQ(to_file_name, c.kind == FailureKind::FileNotFound);
    EXPECT_EQ(to_menu, c.kind != FailureKind::FileNotFound);
    // Five characters are enough to tell " FILE" or " WRIT" from a wiped row.
    EXPECT_EQ(s.Text(2, 1, 5) == c.text.substr(0, 5), c.stays_after_esc);
    EXPECT_TRUE(s.wait.script.empty()) << "every key up to Esc was read";
  }
}

// An Esc typed before the message came does not dismiss it unread.
TEST(FileMessages, KeysTypedBeforeTheMessageAreThrownAway) {
  for (const FileErrorCase& c : kFileErrors) {
    SCOPED_TRACE(c.text);
    Scenario s;
    Program p{s.io, ProgramState{}};
    p.state.error_handling = ErrorHandling::General;
    // These wait in the keyboard buffer already, while the Esc pressed below arrives only once the
    // message is waiting.
    s.keyboard.typed = {"\x1b", "\x1b"};
    s.Then([&] {
      EXPECT_EQ(s.Text(2, 1, static_cast<int>(c.text.size())), c.text);
      EXPECT_TRUE(s.keyboard.typed.empty());
    });
    s.Press("\x1b");
    HandleFailure(p, Failure(c.kind, FailureSource::File, "disk"));
    EXPECT_TRUE(s.wait.script.empty()) << "the message waited for an Esc of its own";
  }
}

TEST(FileMessages, OutsideTheUtilitiesGoBackToTheRadioDisplay) {
  for (const FileErrorCase& c : kFileErrors) {
    SCOPED_TRACE(c.text);
    Scenario s;
    Program p{s.io, ProgramState{}};
    p.state.error_handling = ErrorHandling::General;
    s.Press("\x1b");
    // Without the utilities flag no continuation is thrown, so the call needs no try block.
    HandleFailure(p, Failure(c.kind, FailureSource::File, "disk"));
    EXPECT_EQ(s.Text(10, 26, 30), "KENWOOD HF TRANSCEIVER TS-450S");
    EXPECT_EQ(s.Text(15, 2, 16), "F1:  RCVE SOURCE");
  }
}

TEST(FileMessages, ALostRadioLinkIsNeverADiskMessage) {
  Scenario s;
  Program p{s.io, ProgramState{}};
  p.state.error_handling = ErrorHandling::General;
  s.Type("q");
  // The table has DeviceIoError too; only the source, Port instead of File, leads to the port
  // dialog here.
  EXPECT_THROW(HandleFailure(p, Failure(FailureKind::DeviceIoError, FailureSource::Port, "gone")),
               EndProgram);
  EXPECT_EQ(s.Text(16, 23, 35), "                                   ") << "quit cleared the screen";
}

}  // namespace
}  // namespace halverin::test
