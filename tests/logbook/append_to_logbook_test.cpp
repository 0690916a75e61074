#include "logbook/append_to_logbook.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "logbook/logbook_test_support.h"
#include "support/screen_expect.h"

namespace halverin::test {
namespace {

const Key kAltE = ExtendedKey(scan::AltE);
const Key kAltA = ExtendedKey(scan::AltA);
const Key kAltV = ExtendedKey(scan::AltV);
const Key kAltD = ExtendedKey(scan::AltD);

// The simulated radio stands on 14.195 MHz USB.
const std::string kFirstLine = "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first\r\n";
const std::string kSecondLine = "DL1ABC, 14.195.00,USB,01-15-1995,14:30:05,57,\r\n";

// The running program on the simulated radio, in a scratch directory.
struct LoggingRun {
  LoggingRun() { s.WithSimulatedRadio().Type("1"); }
  void Enter(const std::string& call_sign, const std::string& report, const std::string& note) {
    s.Press(kAltE);
    PressAll(s, EntryAnswers(call_sign, report, note));
  }
  InScratchDir cwd;
  Scenario s;
};

TEST(AppendToLogbook, EveryUseAppendsAllEntriesOfTheRunAndShowsNothing) {
  LoggingRun run;
  run.Enter("N0CALL", "59", "first");
  run.Enter("DL1ABC", "57", "");
  int beeps = 0;
  run.s.Then([&] { beeps = run.s.beeper.beeps; });
  run.s.Press(kAltA);
  run.s.Then([&] {
    EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), kFirstLine + kSecondLine);
    EXPECT_EQ(run.s.beeper.beeps, beeps) << "no sound";
    EXPECT_TRUE(Painted(run.s.screen, 13, 1, 13, 80, 3, 3)) << "nothing asked";
    EXPECT_EQ(run.s.Text(10, 26, 30), "KENWOOD HF TRANSCEIVER TS-450S");
  });
  run.s.Press(kAltA);
  run.s.Run();
  EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), kFirstLine + kSecondLine + kFirstLine + kSecondLine);
}

TEST(AppendToLogbook, WithNoEntriesAnEmptyFileIsCreated) {
  LoggingRun run;
  run.s.Press(kAltA);
  run.s.Run();
  EXPECT_EQ(run.cwd.dir.Entries(), std::vector<std::string>{"logbook.lgb"});
  EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), "");
}

TEST(AppendToLogbook, TheFirstLineGoesOverAnEndOfFileByte) {
  LoggingRun run;
  run.cwd.dir.Write("logbook.lgb", "OLD,,,,,,\r\n\x1a");
  run.Enter("N0CALL", "59", "first");
  run.s.Press(kAltA);
  run.s.Run();
  EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), "OLD,,,,,,\r\n" + kFirstLine);
}

// A full disk: the message on row 2 until Esc, then the radio display; the
// session is still there to be listed.
TEST(AppendToLogbook, AWriteErrorIsReportedAndTheRunGoesOn) {
  LoggingRun run;
  std::filesystem::create_symlink("/dev/full", run.cwd.dir.Path("logbook.lgb"));
  run.Enter("N0CALL", "59", "first");
  int beeps = 0;
  run.s.Then([&] { beeps = run.s.beeper.beeps; });
  run.s.Press(kAltA);
  run.s.Then([&] {
    EXPECT_TRUE(Shows(run.s.screen, {2, 1, " WRITE ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
    EXPECT_EQ(run.s.beeper.beeps, beeps + 2);
  });
  run.s.Press("x").Press("\x1b");
  run.s.Then([&] {
    EXPECT_EQ(run.s.Text(10, 26, 30), "KENWOOD HF TRANSCEIVER TS-450S");
    EXPECT_NE(run.s.Text(2, 1, 13), " WRITE ERROR ") << "the main screen is drawn again";
  });
  run.s.Press(kAltV);
  run.s.Then([&] { EXPECT_EQ(run.s.Text(4, 70, 6), "N0CALL"); });
  run.s.Press(" ");
  run.s.Run();
  EXPECT_TRUE(run.s.wait.script.empty());
}

// A logbook that cannot be opened for writing is no disk error: no message,
// no sound, only the prompt row wiped; the session stays to be appended.
TEST(AppendToLogbook, ALogbookThatIsADirectoryOnlyWipesThePromptRow) {
  LoggingRun run;
  std::filesystem::create_directory(run.cwd.dir.Path("logbook.lgb"));
  run.Enter("N0CALL", "59", "first");
  int beeps = 0;
  run.s.Then([&] { beeps = run.s.beeper.beeps; });
  run.s.Press(kAltA);
  run.s.Then([&] {
    EXPECT_EQ(run.s.beeper.beeps, beeps);
    EXPECT_TRUE(Painted(run.s.screen, 13, 1, 13, 80, 3, 3));
    EXPECT_EQ(run.s.Text(10, 26, 30), "KENWOOD HF TRANSCEIVER TS-450S");
    EXPECT_NE(run.s.Text(2, 1, 13), " WRITE ERROR ");
    std::filesystem::remove(run.cwd.dir.Path("logbook.lgb"));
  });
  run.s.Press(kAltA);
  run.s.Run();
  EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), kFirstLine);
}

// From entry through the file and back: the session log shows what was
// typed, the logbook what the file gives back, every field in its place
// even when a call sign or a note begins with a double quote.
TEST(AppendToLogbook, ContactsComeBackFromTheFileInTheirPlaces) {
  LoggingRun run;
  run.Enter("\"Q\"CALL", "59", "\"73\", see you");
  run.Enter("N0CALL", "599", "ok");
  run.s.Press(kAltV);
  run.s.Then([&] {
    EXPECT_EQ(run.s.Text(4, 37, 10), " 14.195.00");
    EXPECT_EQ(run.s.Text(4, 70, 7), "\"Q\"CALL");
    EXPECT_EQ(run.s.Text(5, 1, 21), "NOTES: \"73\"  see you ");
  });
  run.s.Press(" ").Press(kAltA).Press(kAltD);
  run.s.Then([&] {
    const TextScreen& s = run.s.screen;
    EXPECT_EQ(s.Text(4, 37, 10), "14.195.00 ");
    EXPECT_EQ(s.Text(4, 51, 3), "USB");
    EXPECT_EQ(s.Text(4, 60, 2), "59");
    EXPECT_EQ(s.Text(4, 70, 7), "'Q\"CALL");
    EXPECT_EQ(s.Text(5, 1, 20), "NOTES: '73\"  see you");
    EXPECT_EQ(s.Text(6, 60, 3), "599");
    EXPECT_EQ(s.Text(6, 70, 6), "N0CALL");
    EXPECT_EQ(s.Text(7, 1, 9), "NOTES: ok");
    EXPECT_EQ(PageShown(run.s, 69, " END OF LOG "), (Page{.slots = {0, 1}, .end_mark = true}));
  });
  run.s.Press(" ");
  run.s.Run();
  EXPECT_TRUE(run.s.wait.script.empty());
}

}  // namespace
}  // namespace halverin::test
