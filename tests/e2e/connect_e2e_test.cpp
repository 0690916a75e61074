// SPDX-License-Identifier: GPL-3.0-or-later
// Getting onto the right port: the configuration file, the port listing,
// and the reason told after the port dialog's quit.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"
#include "support/ordinary_user.h"

namespace halverin::e2e {
namespace {

namespace fs = std::filesystem;

// A directory that an ordinary user may enter, removed with its contents.
class OpenDir {
 public:
  OpenDir() {
    std::string pattern = (fs::temp_directory_path() / "halverin-connect-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    chmod(path_.c_str(), 0755);
  }
  ~OpenDir() { fs::remove_all(path_); }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  // The configuration file under this directory as XDG_CONFIG_HOME.
  void Configure(const std::string& text) const {
    fs::create_directories(path_ / "halverin");
    std::ofstream(path_ / "halverin" / "halverin.conf") << text;
  }
  std::function<void()> AsConfigHome() const {
    const std::string home = path_.string();
    return [home] { setenv("XDG_CONFIG_HOME", home.c_str(), 1); };
  }

 private:
  fs::path path_;
};

// The screen's rows run together: a told text longer than a row goes on in
// the next one.
std::string Joined(const TerminalSession& t) {
  std::string joined;
  for (int row = 1; row <= 25; ++row) joined += t.Row(row);
  return joined;
}

// From the introduction screen to the port dialog and out through Q; the
// screen after the program ended.
std::string QuitFromPortDialog(TerminalSession& t) {
  if (!t.WaitForText(22, 3, " Which Comport")) return "no port question:\n" + t.Screen();
  t.Send("1");
  if (!t.WaitForScreenText("Press C to continue or Q to quit."))
    return "no port dialog:\n" + t.Screen();
  t.Send("q");
  const std::optional<int> status = t.WaitForExit();
  if (status != 1)
    return "ended with " + (status ? std::to_string(*status) : "nothing") + ":\n" + t.Screen();
  return t.Screen();
}

TEST(Configuration, AMalformedLineEndsTheProgramWithItsLineBeforeTheTerminalIsTouched) {
  OpenDir dir;
  dir.Configure("# the radio\nport1 /dev/ttyUSB0\n");
  TerminalSession t({HALVERIN_BINARY}, 25, 80, dir.AsConfigHome());
  ASSERT_EQ(t.WaitForExit(), 2) << t.Screen();
  const std::string told =
      "halverin: " + dir.Path("halverin/halverin.conf") + ":2: expected \"portN = PATH\"";
  EXPECT_EQ(Joined(t).find(told), 0u) << t.Screen();
  EXPECT_EQ(t.Screen().find("HALVERIN"), std::string::npos) << t.Screen();
}

TEST(Configuration, TheFilesPortIsOpenedUnlessPortNamesAnother) {
  OpenDir dir;
  dir.Configure("port1 = " + dir.Path("from-file") + "\nport2 = /dev/null\n");
  const struct {
    std::vector<std::string> argv;
    std::string told;
  } cases[] = {
      {{HALVERIN_BINARY}, "halverin: " + dir.Path("from-file") + ": No such file or directory"},
      {{HALVERIN_BINARY, "--port", "1=" + dir.Path("from-option")},
       "halverin: " + dir.Path("from-option") + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    TerminalSession t(c.argv, 25, 80, dir.AsConfigHome());
    const std::string screen = QuitFromPortDialog(t);
    EXPECT_NE(Joined(t).find(c.told), std::string::npos) << c.told << "\n" << screen;
  }
}

TEST(Configuration, TheSimulatorRunsBesideAConfigurationFile) {
  OpenDir dir;
  dir.Configure("port1 = " + dir.Path("no-radio-here") + "\n");
  TerminalSession t({HALVERIN_BINARY, "--simulate"}, 25, 80, dir.AsConfigHome());
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Send("q");
  ASSERT_EQ(t.WaitForExit(), 0) << t.Screen();
  EXPECT_EQ(t.Screen().find("halverin:"), std::string::npos) << "a normal quit tells nothing\n"
                                                             << t.Screen();
}

// Told after the terminal is restored: written earlier, the words would be
// lost with the program's own screen.
TEST(PortDialogQuit, TellsThePathAndTheSystemsReasonForTheFailedOpening) {
  OpenDir dir;
  std::ofstream(dir.Path("locked")) << "";
  chmod(dir.Path("locked").c_str(), 0);
  struct Case {
    std::string device;
    std::string told;
  };
  std::vector<Case> cases = {
      {dir.Path("missing"), "halverin: " + dir.Path("missing") + ": No such file or directory"},
  };
  // The program runs as an ordinary user: root's file is closed to it, and
  // so is a file of its own without read and write rights.
  const bool root = geteuid() == 0;
  cases.push_back(
      {dir.Path("locked"),
       "halverin: " + dir.Path("locked") + ": Permission denied (" +
           (root ? "only root may open it" : "its owner (you) may not read and write it") + ")"});
  if (root) {
    std::ofstream(dir.Path("own-locked")) << "";
    chmod(dir.Path("own-locked").c_str(), 0);
    ASSERT_EQ(chown(dir.Path("own-locked").c_str(), test::kNobody, test::kNobody), 0);
    cases.push_back({dir.Path("own-locked"),
                     "halverin: " + dir.Path("own-locked") +
                         ": Permission denied (its owner (you) may not read and write it)"});
  }
  const group* dialout = getgrnam("dialout");
  if (root && dialout != nullptr) {
    std::ofstream(dir.Path("ttyUSB0")) << "";
    chmod(dir.Path("ttyUSB0").c_str(), 0660);
    ASSERT_EQ(chown(dir.Path("ttyUSB0").c_str(), 0, dialout->gr_gid), 0);
    cases.push_back(
        {dir.Path("ttyUSB0"),
         "halverin: " + dir.Path("ttyUSB0") +
             ": Permission denied - add yourself to the dialout group: sudo usermod -aG "
             "dialout $USER, then log in again"});
  }
  // The build tree may lie where an ordinary user cannot go; this case needs
  // no simulator beside the program.
  const std::string program = dir.Path("halverin");
  fs::copy_file(HALVERIN_BINARY, program);
  for (const Case& c : cases) {
    TerminalSession t({program, "--port", "1=" + c.device}, 25, 80, [] {
      if (!test::BecomeOrdinaryUser()) _exit(90);
    });
    const std::string screen = QuitFromPortDialog(t);
    EXPECT_NE(Joined(t).find(c.told), std::string::npos) << c.told << "\n" << screen;
  }
}

// The words of rows 20 to 23, where the port dialog tells the trouble, one
// blank between them however the lines broke.
std::string TroubleShown(const TerminalSession& t) {
  std::string words;
  for (int row = 20; row <= 23; ++row) {
    std::istringstream in(t.Row(row));
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
  }
  return words;
}

bool WaitForTrouble(TerminalSession& t, const std::string& shown) {
  for (int i = 0; i < 250 && TroubleShown(t) != shown; ++i) t.Pump(20ms);
  return TroubleShown(t) == shown;
}

std::string Here(const OpenDir& dir) { return fs::path(dir.Path("")).parent_path().string(); }

// The dialog itself names the device and the system's reason, so the
// operator need not quit to learn it.
TEST(PortDialog, NamesTheDeviceAndTheReasonOnTheScreen) {
  OpenDir dir;
  std::ofstream(dir.Path("plain-file")) << "";
  chmod(dir.Path("plain-file").c_str(), 0666);
  struct Case {
    std::string name;
    std::string device;
    std::string shown;
  };
  std::vector<Case> cases = {
      {"missing", dir.Path("ttyUSB7"), dir.Path("ttyUSB7") + ": No such file or directory"},
      {"not a serial device", dir.Path("plain-file"),
       dir.Path("plain-file") + ": not a serial device (Inappropriate ioctl for device)"},
      // Run from `dir`: the relative path is looked for there, not in /dev.
      {"relative, found in /dev", "null",
       "null: No such file or directory (a path from the current directory, " + Here(dir) +
           "; did you mean /dev/null?)"},
      {"relative", "ttyNOWHERE",
       "ttyNOWHERE: No such file or directory (a path from the current directory, " + Here(dir) +
           "; give the device's full path, such as /dev/ttyUSB0)"},
  };
  const group* dialout = getgrnam("dialout");
  if (geteuid() == 0 && dialout != nullptr) {
    std::ofstream(dir.Path("ttyUSB0")) << "";
    chmod(dir.Path("ttyUSB0").c_str(), 0660);
    ASSERT_EQ(chown(dir.Path("ttyUSB0").c_str(), 0, dialout->gr_gid), 0);
    cases.push_back({"no permission", dir.Path("ttyUSB0"),
                     dir.Path("ttyUSB0") +
                         ": Permission denied - add yourself to the dialout group: sudo "
                         "usermod -aG dialout $USER, then log in again"});
  } else {
    std::ofstream(dir.Path("locked")) << "";
    chmod(dir.Path("locked").c_str(), 0);
    cases.push_back(
        {"no permission", dir.Path("locked"),
         dir.Path("locked") + ": Permission denied (its owner (you) may not read and write it)"});
  }
  const std::string program = dir.Path("halverin");
  fs::copy_file(HALVERIN_BINARY, program);
  const std::string here = Here(dir);
  for (const Case& c : cases) {
    TerminalSession t({program, "--port", "1=" + c.device}, 25, 80, [here] {
      if (chdir(here.c_str()) != 0 || !test::BecomeOrdinaryUser()) _exit(90);
    });
    ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << c.name << "\n" << t.Screen();
    t.Send("1");
    ASSERT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << c.name << "\n"
                                                                              << t.Screen();
    EXPECT_TRUE(WaitForTrouble(t, c.shown)) << c.name << "\n"
                                            << c.shown << "\n"
                                            << TroubleShown(t) << "\n"
                                            << t.Screen();
    EXPECT_EQ(t.Text(12, 3, 76),
              " An I/O ERROR was detected in trying to initialize the Comport you selected.")
        << c.name;
    EXPECT_EQ(t.Cell(20, 4).fg, 7) << c.name;
    t.Send("q");
    EXPECT_EQ(t.WaitForExit(), 1) << c.name;
  }
}

// Another program that holds the device's lock keeps the program off the
// line, root or not, and the program's own lock keeps others off.
TEST(PortDialog, ADeviceAnotherProgramHoldsIsRefusedAndTheProgramsOwnLockHolds) {
  SimulatorRun sim;
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open(sim.device().c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    pause();
    _exit(0);
  }
  struct Reaped {
    pid_t pid;
    ~Reaped() {
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } reaped{holder};
  for (int i = 0; i < 100; ++i) {  // until the holder has its lock
    const int fd = open(sim.device().c_str(), O_RDWR | O_NOCTTY);
    const bool held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) close(fd);
    if (held) break;
    usleep(20000);
  }
  {
    TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
    ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport")) << t.Screen();
    t.Send("1");
    ASSERT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << t.Screen();
    EXPECT_TRUE(WaitForTrouble(t, sim.device() + ": in use by another program")) << t.Screen();
    t.Send("q");
    EXPECT_EQ(t.WaitForExit(), 1);
  }
  EXPECT_EQ(sim.Log().find("AI1"), std::string::npos) << "the radio was reached:\n" << sim.Log();
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  reaped.pid = -1;

  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  const int fd = open(sim.device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  // An ordinary user is turned away by the exclusive open already.
  if (fd >= 0) {
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    close(fd);
  } else {
    EXPECT_EQ(errno, EBUSY);
  }
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// A command line that is not understood gets its reason and where the usage
// is, not the whole usage, before the terminal is touched.
TEST(CommandLine, AMistakeGetsItsReasonOnOneLineAndWhereTheUsageIs) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--rigctld", "99999"}, "--rigctld wants a port number from 1 to 65535, not \"99999\""},
      {{"--trace"}, "--trace needs a value FILE"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{HALVERIN_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    TerminalSession t(argv);
    ASSERT_EQ(t.WaitForExit(), 2) << t.Screen();
    EXPECT_EQ(t.Row(1).substr(0, 10 + c.reason.size()), "halverin: " + c.reason) << t.Screen();
    EXPECT_EQ(t.Row(2).substr(0, 20), "see halverin --help ") << t.Screen();
    EXPECT_EQ(t.Row(3), std::string(80, ' ')) << t.Screen();
  }
}

struct Captured {
  int status = -1;
  std::string out;
};

// Runs the program with its output on a pipe and HALVERIN_DEVROOT set.
Captured ListPortsUnder(const std::string& root) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("HALVERIN_DEVROOT", root.c_str(), 1);
    execl(HALVERIN_BINARY, HALVERIN_BINARY, "--list-ports", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  Captured captured;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    captured.out.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  captured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return captured;
}

TEST(ListPorts, ListsWhatIsUnderTheTestingRootAndEndsWell) {
  OpenDir dir;
  const Captured empty = ListPortsUnder(dir.Path(""));
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "No serial ports found.\n");
  fs::create_directories(dir.Path("dev"));
  std::ofstream(dir.Path("dev/ttyACM3")) << "";
  const Captured one = ListPortsUnder(dir.Path(""));
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out, "/dev/ttyACM3  driver unknown  you may open it\n");
}

}  // namespace
}  // namespace halverin::e2e
