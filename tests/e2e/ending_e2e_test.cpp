// SPDX-License-Identifier: GPL-3.0-or-later
// The program ended from outside: by a signal, by a terminal that goes away,
// by a closed pipe. Each way must leave the terminal as it was and no
// simulator behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

bool SimulatorEnds(pid_t session) {
  for (int i = 0; i < 100 && ProcessesInSession(session, "halverin-sim") > 0; ++i) usleep(20000);
  return ProcessesInSession(session, "halverin-sim") == 0;
}

bool Cooked(const termios& modes) { return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO); }

TEST(Ending, TerminationSignalsRestoreTheTerminalAndEndTheSimulator) {
  for (int signo : {SIGINT, SIGTERM, SIGHUP}) {
    TerminalSession t({HALVERIN_BINARY, "--simulate"});
    ASSERT_TRUE(ReachLiveDisplay(t)) << strsignal(signo) << "\n" << t.Screen();
    ASSERT_FALSE(Cooked(t.Modes())) << "the terminal is not raw while the program runs";
    kill(t.pid(), signo);
    const std::optional<int> status = t.WaitForExit();
    ASSERT_TRUE(status.has_value()) << strsignal(signo) << " did not end the program";
    EXPECT_EQ(*status, 128 + signo) << strsignal(signo);
    EXPECT_TRUE(Cooked(t.Modes())) << strsignal(signo);
    EXPECT_TRUE(t.CursorVisible()) << strsignal(signo) << ": the cursor is not given back";
    EXPECT_EQ(t.Screen().find("HALVERIN"), std::string::npos)
        << strsignal(signo) << ": still on the alternate screen";
    EXPECT_TRUE(SimulatorEnds(t.pid())) << strsignal(signo);
  }
}

// A scratch directory as the program's current directory.
struct ScratchCwd {
  ScratchCwd() {
    char name[] = "/tmp/halverin-e2e-endingXXXXXX";
    dir = mkdtemp(name);
  }
  ~ScratchCwd() { std::filesystem::remove_all(dir); }
  std::function<void()> Enter() const {
    return [path = dir.string()] { (void)!chdir(path.c_str()); };
  }
  std::string Logbook() const {
    std::ifstream in(dir / "logbook.lgb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::path dir;
};

bool EnterContact(TerminalSession& t, const std::string& call_sign) {
  t.Send(
      "\x1b"
      "e");
  if (!t.WaitForScreenText("ENTER CALLSIGN :")) return false;
  t.Send(call_sign + "\r");
  if (!t.WaitForScreenText("Signal Report (RST):")) return false;
  t.Send("59\r");
  if (!t.WaitForScreenText("NOTES (60 chars max):")) return false;
  t.Send("ended from outside\r");
  for (int i = 0; i < 250 && t.Row(13).find("NOTES") != std::string::npos; ++i) t.Pump(20ms);
  return t.Row(13).find("NOTES") == std::string::npos;
}

// A closed SSH session or a kill: the contacts not yet in the logbook are
// appended on the way out, and what could not be is told once the terminal
// is back.
TEST(Ending, TerminationSignalsAppendTheContactsNotYetAppended) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2}) {
    for (const bool blocked : {false, true}) {
      if (blocked && signo != SIGTERM && signo != SIGHUP) continue;
      const std::string what = std::string(strsignal(signo)) + (blocked ? ", no logbook" : "");
      ScratchCwd cwd;
      if (blocked) std::filesystem::create_directory(cwd.dir / "logbook.lgb");
      const std::string state = (cwd.dir / "state").string();
      TerminalSession t({HALVERIN_BINARY, "--simulate"}, 25, 80, [enter = cwd.Enter(), state] {
        enter();
        setenv("XDG_STATE_HOME", state.c_str(), 1);
      });
      ASSERT_TRUE(ReachLiveDisplay(t)) << what << "\n" << t.Screen();
      ASSERT_TRUE(EnterContact(t, "N0CALL")) << what << "\n" << t.Screen();
      kill(t.pid(), signo);
      const std::optional<int> status = t.WaitForExit();
      ASSERT_TRUE(status.has_value()) << what;
      EXPECT_EQ(*status, 128 + signo) << what;
      EXPECT_TRUE(Cooked(t.Modes())) << what;
      const std::string told = "halverin: 1 contact not appended to the logbook";
      if (blocked) {
        EXPECT_NE(t.Screen().find(told), std::string::npos) << what << "\n" << t.Screen();
        // The contacts themselves are kept, and the message says where.
        const std::string unsaved = state + "/halverin/unsaved-contacts.lgb";
        std::ifstream in(unsaved, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(kept.rfind("N0CALL, ", 0), 0u) << what << ": " << kept;
        EXPECT_TRUE(kept.ends_with(",59,ended from outside\r\n")) << what << ": " << kept;
        EXPECT_NE(t.Screen().find("they were added to"), std::string::npos) << what << "\n"
                                                                            << t.Screen();
      } else {
        EXPECT_EQ(t.Screen().find(told), std::string::npos) << what << "\n" << t.Screen();
        const std::string logbook = cwd.Logbook();
        EXPECT_EQ(logbook.rfind("N0CALL, ", 0), 0u) << what << ": " << logbook;
        EXPECT_TRUE(logbook.ends_with(",59,ended from outside\r\n")) << what << ": " << logbook;
      }
      EXPECT_TRUE(SimulatorEnds(t.pid())) << what;
    }
  }
}

// A stop from a service manager or a "kill" while the operator is in the
// shell of Alt-S: the contacts are appended at once, not when the shell ends
// (an interactive shell ignores SIGTERM, and "kill -9" would come next), and
// the shell goes with the program, even one told to ignore the hangup.
TEST(Ending, ATerminationSignalWhileTheShellRunsAppendsAtOnce) {
  const struct {
    const char* shell;
    int signo;
    const char* typed;  // ahead of the command that shows the shell answers
  } cases[] = {
      {"/bin/sh", SIGTERM, ""},
      {"/bin/bash", SIGTERM, ""},
      {"/bin/sh", SIGINT, ""},
      {"/bin/sh", SIGQUIT, ""},
      {"/bin/sh", SIGUSR1, ""},
      {"/bin/sh", SIGTERM, "trap '' HUP TERM; "},
      {"/bin/bash", SIGHUP, "trap '' HUP TERM; "},
  };
  for (const auto& c : cases) {
    if (!std::filesystem::exists(c.shell)) continue;
    const std::string what = std::string(c.shell) + ", " + strsignal(c.signo) + ", " + c.typed;
    ScratchCwd cwd;
    TerminalSession t({HALVERIN_BINARY, "--simulate"}, 25, 80,
                      [enter = cwd.Enter(), shell = c.shell] {
                        enter();
                        setenv("SHELL", shell, 1);
                      });
    ASSERT_TRUE(ReachLiveDisplay(t)) << what << "\n" << t.Screen();
    ASSERT_TRUE(EnterContact(t, "N0CALL")) << what << "\n" << t.Screen();
    t.Send("\x1bs");  // Alt-S
    ASSERT_TRUE(t.WaitForScreenText("Enter 'EXIT' to return to HALVERIN")) << what;
    // A shell may drop what was typed before its first prompt: asked again.
    bool answers = false;
    for (int i = 0; i < 5 && !answers; ++i) {
      t.Send(std::string(c.typed) + "echo in$((6*7))\r");
      answers = t.WaitForScreenText("in42", 2s);
    }
    ASSERT_TRUE(answers) << what << ": the shell does not answer\n" << t.Screen();
    const auto sent = std::chrono::steady_clock::now();
    kill(t.pid(), c.signo);
    const std::optional<int> status = t.WaitForExit();
    ASSERT_TRUE(status.has_value()) << what << ": the program waits for the shell";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(*status, 128 + c.signo) << what;
    const std::string logbook = cwd.Logbook();
    EXPECT_EQ(logbook.rfind("N0CALL, ", 0), 0u) << what << ": " << logbook;
    EXPECT_TRUE(logbook.ends_with(",59,ended from outside\r\n")) << what << ": " << logbook;
    EXPECT_TRUE(Cooked(t.Modes())) << what;
    for (int i = 0; i < 100 && ProcessesInSession(t.pid(), c.shell) > 0; ++i) usleep(20000);
    EXPECT_EQ(ProcessesInSession(t.pid(), c.shell), 0) << what << ": the shell is left running";
    EXPECT_TRUE(SimulatorEnds(t.pid())) << what;
    std::cout << what << ": ended " << took.count() << " ms after the signal\n";
  }
}

void BlockHangUpSignal() {
  sigset_t hangup;
  sigemptyset(&hangup);
  sigaddset(&hangup, SIGHUP);
  sigprocmask(SIG_BLOCK, &hangup, nullptr);
}

// A dropped SSH connection: the terminal hangs up, and SIGHUP normally comes
// too. Without the signal the dead terminal alone must end the program (it
// would otherwise sleep for ever, or spin on a descriptor that is always
// ready).
TEST(Ending, AHungUpTerminalEndsTheProgramAndTheSimulator) {
  const struct {
    const char* name;
    std::function<void()> before_exec;
  } cases[] = {
      {"with SIGHUP", {}},
      {"with SIGHUP blocked", BlockHangUpSignal},
  };
  for (const auto& c : cases) {
    TerminalSession t({HALVERIN_BINARY, "--simulate"}, 25, 80, c.before_exec);
    ASSERT_TRUE(ReachLiveDisplay(t)) << c.name << "\n" << t.Screen();
    t.HangUp();
    const std::optional<int> status = t.WaitForExit();
    ASSERT_TRUE(status.has_value()) << c.name << ": still running after the hang-up";
    EXPECT_EQ(*status, 128 + SIGHUP) << c.name;
    EXPECT_TRUE(SimulatorEnds(t.pid())) << c.name;
  }
}

// Runs the program with one output on a pipe nobody reads; its exit status.
int StatusWithClosedPipeOn(int output_fd, const std::vector<std::string>& args) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  close(pipe_fds[0]);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[1], output_fd);
    std::vector<char*> argv{const_cast<char*>(HALVERIN_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_fds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Ending, AClosedPipeIsNoSilentDeath) {
  EXPECT_EQ(StatusWithClosedPipeOn(STDOUT_FILENO, {"--help"}), 0);
  EXPECT_EQ(StatusWithClosedPipeOn(STDERR_FILENO, {"--no-such-option"}), 2);
}

}  // namespace
}  // namespace halverin::e2e
