// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/append_to_logbook.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/logbook_test_support.h"
#include "support/file_size_limit.h"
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
const std::string kThirdLine = "G4XYZ, 14.195.00,USB,01-15-1995,14:30:05,55,third\r\n";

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

// A second Alt-A with nothing new writes nothing; with new contacts it writes
// those alone.
TEST(AppendToLogbook, EachUseAppendsTheContactsNotYetAppendedAndShowsNothing) {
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
  run.s.Then([&] {
    EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), kFirstLine + kSecondLine) << "nothing new";
  });
  run.Enter("G4XYZ", "55", "third");
  run.Enter("N0CALL", "59", "first");
  run.s.Press(kAltA);
  run.s.Run();
  EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), kFirstLine + kSecondLine + kThirdLine + kFirstLine);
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

// The file permissions of an ordinary user, for the life of the object; root
// would be let through where the operator is not.
class AsNobody {
 public:
  AsNobody() {
    if (geteuid() != 0) return;
    dropped_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    EXPECT_TRUE(dropped_) << "cannot take the permissions of uid 65534";
  }
  ~AsNobody() {
    if (!dropped_) return;
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_EQ(setegid(0), 0);
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool dropped_ = false;
};

// What the operation may not change: the names in the directory and the
// logbook's bytes where it is a file.
std::string LogbookBytes(const ScratchDir& dir) {
  return std::filesystem::is_regular_file(dir.Path("logbook.lgb")) ? dir.Read("logbook.lgb") : "";
}

std::string FileState(const ScratchDir& dir) {
  std::string state;
  for (const std::string& name : dir.Entries()) state += name + "\n";
  return state + LogbookBytes(dir);
}

struct AppendFailure {
  std::string_view cause;
  std::function<void(InScratchDir&)> block, unblock;
  bool as_nobody = false;
};

const std::string kOldLine = "OLD,,,,,,\r\n";

std::vector<AppendFailure> AppendFailures() {
  using std::filesystem::permissions;
  using std::filesystem::perms;
  std::vector<AppendFailure> cases;
  cases.push_back(
      {"a directory named logbook.lgb",
       [](InScratchDir& c) { std::filesystem::create_directory(c.dir.Path("logbook.lgb")); },
       [](InScratchDir& c) { std::filesystem::remove(c.dir.Path("logbook.lgb")); }});
  cases.push_back({"a directory the user may not write",
                   [](InScratchDir& c) { permissions(c.dir.path(), perms(0555)); },
                   [](InScratchDir& c) { permissions(c.dir.path(), perms::all); }, true});
  cases.push_back({"a logbook the user may not write",
                   [](InScratchDir& c) {
                     permissions(c.dir.path(), perms(0755));
                     c.dir.Write("logbook.lgb", kOldLine);
                     permissions(c.dir.Path("logbook.lgb"), perms(0444));
                   },
                   [](InScratchDir& c) { permissions(c.dir.Path("logbook.lgb"), perms(0666)); },
                   true});
  // The current directory taken away: no path to logbook.lgb is left.
  cases.push_back({"a missing directory",
                   [](InScratchDir& c) {
                     std::filesystem::create_directory(c.dir.Path("gone"));
                     std::filesystem::current_path(c.dir.Path("gone"));
                     std::filesystem::remove(c.dir.Path("gone"));
                   },
                   [](InScratchDir& c) { std::filesystem::current_path(c.dir.path()); }});
  cases.push_back({"a full disk",
                   [](InScratchDir& c) {
                     std::filesystem::create_symlink("/dev/full", c.dir.Path("logbook.lgb"));
                   },
                   [](InScratchDir& c) { std::filesystem::remove(c.dir.Path("logbook.lgb")); }});
  const auto limit = std::make_shared<std::unique_ptr<FileSizeLimit>>();
  cases.push_back({"a file size limit",
                   [limit](InScratchDir& c) {
                     c.dir.Write("logbook.lgb", kOldLine);
                     *limit =
                         std::make_unique<FileSizeLimit>(static_cast<off_t>(kOldLine.size()) + 10);
                   },
                   [limit](InScratchDir&) { limit->reset(); }});
  return cases;
}

void ExpectWriteErrorAndFileKept(const AppendFailure& c) {
  SCOPED_TRACE(std::string(c.cause));
  LoggingRun run;
  run.Enter("N0CALL", "59", "first");
  int beeps = 0;
  std::string before;
  std::unique_ptr<AsNobody> nobody;
  run.s.Then([&] {
    c.block(run.cwd);
    before = FileState(run.cwd.dir);
    beeps = run.s.beeper.beeps;
    if (c.as_nobody) nobody = std::make_unique<AsNobody>();
  });
  run.s.Press(kAltA);
  run.s.Then([&] {
    nobody.reset();
    EXPECT_TRUE(Shows(run.s.screen, {2, 1, " WRITE ERROR - PRESS ESC KEY TO RESUME ", 15, 4}));
    EXPECT_EQ(run.s.beeper.beeps, beeps + 2);
    EXPECT_EQ(FileState(run.cwd.dir), before);
  });
  run.s.Press("x").Press("\x1b");
  run.s.Then([&] {
    EXPECT_EQ(run.s.Text(10, 26, 30), "KENWOOD HF TRANSCEIVER TS-450S");
    EXPECT_NE(run.s.Text(2, 1, 13), " WRITE ERROR ") << "the main screen is drawn again";
    c.unblock(run.cwd);
    before = LogbookBytes(run.cwd.dir);
    if (c.as_nobody) nobody = std::make_unique<AsNobody>();
  });
  // The contact was not appended, so the next Alt-A appends it.
  run.s.Press(kAltA);
  run.s.Then([&] { nobody.reset(); });
  run.s.Run();
  EXPECT_TRUE(run.s.wait.script.empty());
  EXPECT_EQ(run.cwd.dir.Read("logbook.lgb"), before + kFirstLine);
}

// Whatever stops the append, the operator is told, and the file is as it was.
TEST(AppendToLogbook, EveryFailureIsAWriteErrorAndLeavesTheFileAsItWas) {
  for (const AppendFailure& c : AppendFailures()) ExpectWriteErrorAndFileKept(c);
}

// A run ended from outside (a signal, a closed terminal) appends what is
// left, and tells what it could not.
TEST(AppendBeforeEnding, AppendsWhatIsLeftOrSaysWhatIsNot) {
  ScratchDir dir;
  const std::string unsaved = dir.Path("state/halverin/unsaved-contacts.lgb");
  LogbookState log;
  log.SessionTable = SessionOf(3);
  log.SessionCount = 3;
  log.appended_count = 1;
  std::filesystem::create_directory(dir.Path("logbook.lgb"));
  const std::string failed = AppendBeforeEnding(log, dir.path(), unsaved);
  EXPECT_TRUE(failed.starts_with("2 contacts not appended to the logbook: ")) << failed;
  EXPECT_NE(failed.find("logbook.lgb"), std::string::npos) << failed;
  EXPECT_EQ(log.appended_count, 1);
  std::filesystem::remove(dir.Path("logbook.lgb"));
  log.appended_count = 2;
  EXPECT_EQ(AppendBeforeEnding(log, dir.path(), unsaved), "");
  EXPECT_EQ(dir.Read("logbook.lgb"), LogbookOf(3).substr(LogbookOf(2).size()));
  EXPECT_EQ(log.appended_count, 3);
  EXPECT_EQ(AppendBeforeEnding(log, dir.path(), unsaved), "") << "nothing left";
  EXPECT_EQ(dir.Read("logbook.lgb"), LogbookOf(3).substr(LogbookOf(2).size()));
}

// A working directory removed while the program ran: the logbook cannot be
// made again there, and the contacts go to the state file.
TEST(AppendBeforeEnding, AWorkingDirectoryRemovedKeepsTheContactsInTheStateFile) {
  ScratchDir dir;
  const std::string unsaved = dir.Path("state/halverin/unsaved-contacts.lgb");
  LogbookState log;
  log.SessionTable = SessionOf(2);
  log.SessionCount = 2;
  const std::string told = AppendBeforeEnding(log, dir.Path("removed"), unsaved);
  EXPECT_TRUE(told.starts_with("2 contacts not appended to the logbook: ")) << told;
  EXPECT_TRUE(told.ends_with("; they were added to " + unsaved)) << told;
  EXPECT_EQ(dir.Read("state/halverin/unsaved-contacts.lgb"), LogbookOf(2));
}

// When the logbook will not take them, the contacts themselves are kept: in
// the state file, appended to what an earlier run left there, else in the
// message itself, as logbook lines; the message says where they are.
TEST(AppendBeforeEnding, ContactsTheLogbookWillNotTakeAreKeptAndTheMessageSaysWhere) {
  const std::string two = LogbookOf(3).substr(LogbookOf(1).size());
  const struct {
    std::string_view what;
    std::string unsaved;  // relative to the scratch directory; empty for no place at all
    std::string earlier;  // in the state file already
    bool kept_in_file;
  } cases[] = {
      {"a state directory still to be made", "state/halverin/unsaved-contacts.lgb", "", true},
      {"an earlier run's contacts kept", "state/halverin/unsaved-contacts.lgb", LogbookOf(1), true},
      {"a state directory that cannot be made", "blocker/halverin/unsaved-contacts.lgb", "", false},
      {"no state directory", "", "", false},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.Write("blocker", "a file where a directory would go");
    std::filesystem::create_directory(dir.Path("logbook.lgb"));
    const std::optional<std::string> unsaved =
        c.unsaved.empty() ? std::nullopt : std::optional<std::string>(dir.Path(c.unsaved));
    if (!c.earlier.empty()) {
      std::filesystem::create_directories(dir.Path("state/halverin"));
      dir.Write(c.unsaved, c.earlier);
    }
    LogbookState log;
    log.SessionTable = SessionOf(3);
    log.SessionCount = 3;
    log.appended_count = 1;
    const std::string told = AppendBeforeEnding(log, dir.path(), unsaved);
    EXPECT_TRUE(told.starts_with("2 contacts not appended to the logbook: ")) << c.what << told;
    if (c.kept_in_file) {
      EXPECT_EQ(dir.Read(c.unsaved), c.earlier + two) << c.what;
      EXPECT_TRUE(told.ends_with("; they were added to " + *unsaved)) << c.what << ": " << told;
      struct stat status {};
      ASSERT_EQ(stat(dir.Path("state/halverin").c_str(), &status), 0);
      if (c.earlier.empty()) {
        EXPECT_EQ(status.st_mode & 0777, 0700u) << c.what;
      }
    } else {
      EXPECT_TRUE(told.ends_with("; here they are, as logbook lines:\n" + two))
          << c.what << ": " << told;
    }
  }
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
