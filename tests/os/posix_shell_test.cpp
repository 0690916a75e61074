// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/posix_shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/failure.h"
#include "platform/termination_requested.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

class RecordingPresenter : public Presenter {
 public:
  void Present() override {}
  bool ShowsScreen() const override { return true; }
  void Resized() override {}
  void Suspend() override { log += "suspend "; }
  void Resume() override { log += "resume "; }
  std::string log;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* shell = std::getenv("SHELL");
    if (shell) saved_shell_ = shell;
  }
  void TearDown() override {
    if (saved_shell_)
      setenv("SHELL", saved_shell_->c_str(), 1);
    else
      unsetenv("SHELL");
  }

  // A stand-in interpreter: proves it ran, and that the interrupt key (a
  // SIGINT to the terminal's foreground process group) reaches the shell's
  // group and not the program's (it would end this test run).
  std::string WriteScript() {
    const std::filesystem::path script = dir_ / "fake-shell";
    std::ofstream(script) << "#!/bin/sh\ntouch \"" << (dir_ / "ran").string()
                          << "\"\nkill -INT 0\nsleep 5\n";
    chmod(script.c_str(), 0755);
    return script.string();
  }

  // Waits up to five seconds for a file to appear.
  bool Appears(const std::filesystem::path& file) {
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) usleep(10000);
    return std::filesystem::exists(file);
  }

  test::ScratchDir scratch_;
  std::filesystem::path dir_ = scratch_.path();
  std::optional<std::string> saved_shell_;
  RecordingPresenter presenter_;
};

TEST_F(ShellTest, RunsTheUsersShellWithTheTerminalHandedOver) {
  setenv("SHELL", WriteScript().c_str(), 1);
  PosixShell shell(presenter_);
  shell.RunInteractive();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ran")) << "returned before the shell ended";
  EXPECT_EQ(presenter_.log, "suspend resume ");
}

TEST_F(ShellTest, InterruptHandlingIsRestoredAfterwards) {
  struct sigaction before = {};
  sigaction(SIGINT, nullptr, &before);
  setenv("SHELL", WriteScript().c_str(), 1);
  PosixShell(presenter_).RunInteractive();
  struct sigaction after = {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// The program ignores SIGPIPE; the operator's shell must not inherit that,
// or its pipelines would end with write errors instead of quietly.
TEST_F(ShellTest, TheShellGetsTheDefaultSignalHandling) {
  const std::filesystem::path ignored = dir_ / "ignored";
  const std::filesystem::path script = dir_ / "report-shell";
  std::ofstream(script) << "#!/bin/sh\nsed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > \""
                        << ignored.string() << "\"\n";
  chmod(script.c_str(), 0755);
  setenv("SHELL", script.c_str(), 1);
  struct sigaction ignore = {}, before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  PosixShell(presenter_).RunInteractive();
  sigaction(SIGPIPE, &before, nullptr);
  std::ifstream in(ignored);
  std::string mask;
  ASSERT_TRUE(std::getline(in, mask)) << "the shell reported nothing";
  const unsigned long long bits = std::stoull(mask, nullptr, 16);
  EXPECT_EQ(bits & (1ull << (SIGPIPE - 1)), 0u) << "SIGPIPE ignored in the shell: " << mask;
}

// A termination request while the shell runs (the program's wait saw a
// SIGTERM) must not wait for a shell that ignores SIGTERM, as interactive
// shells do: the request passes on at once, for the program to save what it
// holds, and the shell is hung up when the program lets the shell go.
TEST_F(ShellTest, ATerminationRequestPassesOnAtOnceAndTheShellIsHungUpAfter) {
  const std::filesystem::path script = dir_ / "stubborn-shell";
  std::ofstream(script) << "#!/bin/sh\ntrap '' TERM\ntrap 'touch \"" << (dir_ / "hung-up").string()
                        << "\"; exit 0' HUP\ntouch \"" << (dir_ / "started").string()
                        << "\"\nwhile :; do sleep 0.05; done\n";
  chmod(script.c_str(), 0755);
  setenv("SHELL", script.c_str(), 1);
  {
    PosixShell shell(presenter_, [&](int) {
      ASSERT_TRUE(Appears(dir_ / "started"));
      throw TerminationRequested{SIGTERM};
    });
    try {
      shell.RunInteractive();
      ADD_FAILURE() << "the shell's run ended without the request";
    } catch (const TerminationRequested& request) {
      EXPECT_EQ(request.signo, SIGTERM);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "hung-up")) << "ended before the request passed";
    EXPECT_EQ(presenter_.log, "suspend ") << "the screen is not taken back on the way out";
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ / "hung-up")) << "the shell was left running";
}

// Whether the process has ended: gone, or a zombie its parent has not
// reaped yet.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  const std::size_t state = text.rfind(')');
  return state != std::string::npos && state + 2 < text.size() && text[state + 2] == 'Z';
}

pid_t PidIn(const std::filesystem::path& file) {
  std::ifstream in(file);
  pid_t pid = -1;
  in >> pid;
  return pid;
}

// A shell that ignores the hangup as well, with a job of its own group
// that inherited the same: both are ended after the grace period, not left
// running behind the program.
TEST_F(ShellTest, AShellThatIgnoresTheHangupIsEndedWithItsProcessGroup) {
  const std::filesystem::path script = dir_ / "deaf-shell";
  std::ofstream(script) << "#!/bin/sh\ntrap '' HUP TERM\necho $$ > \"" << (dir_ / "shell").string()
                        << "\"\nsleep 60 &\necho $! > \"" << (dir_ / "job").string()
                        << "\"\ntouch \"" << (dir_ / "started").string()
                        << "\"\nwhile :; do sleep 0.05; done\n";
  chmod(script.c_str(), 0755);
  setenv("SHELL", script.c_str(), 1);
  pid_t shell_pid = -1, job_pid = -1;
  {
    PosixShell shell(presenter_, [&](int) {
      ASSERT_TRUE(Appears(dir_ / "started"));
      throw TerminationRequested{SIGHUP};
    });
    EXPECT_THROW(shell.RunInteractive(), TerminationRequested);
    shell_pid = PidIn(dir_ / "shell");
    job_pid = PidIn(dir_ / "job");
    ASSERT_GT(shell_pid, 0);
    ASSERT_GT(job_pid, 0);
    EXPECT_FALSE(Ended(shell_pid)) << "the shell ended before the program let it go";
  }
  for (int i = 0; i < 200 && !(Ended(shell_pid) && Ended(job_pid)); ++i) usleep(10000);
  EXPECT_TRUE(Ended(shell_pid)) << "the shell outlives the program";
  EXPECT_TRUE(Ended(job_pid)) << "the shell's job outlives the program";
  for (const pid_t pid : {shell_pid, job_pid})
    if (!Ended(pid)) kill(pid, SIGKILL);
}

TEST_F(ShellTest, MissingShellIsAProgramFailureAndTheTerminalComesBack) {
  setenv("SHELL", (dir_ / "no-such-shell").c_str(), 1);
  PosixShell shell(presenter_);
  try {
    shell.RunInteractive();
    FAIL() << "a missing shell started";
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::Other);
    EXPECT_EQ(f.source(), FailureSource::Program);
    EXPECT_NE(std::string(f.what()).find("no-such-shell"), std::string::npos);
  }
  EXPECT_EQ(presenter_.log, "suspend resume ");
}

TEST(ShellProgram, FallsBackToBinSh) {
  const char* saved = std::getenv("SHELL");
  const std::string keep = saved ? saved : "";
  unsetenv("SHELL");
  EXPECT_STREQ(ShellProgram(), "/bin/sh");
  setenv("SHELL", "", 1);
  EXPECT_STREQ(ShellProgram(), "/bin/sh");
  setenv("SHELL", "/bin/bash", 1);
  EXPECT_STREQ(ShellProgram(), "/bin/bash");
  if (saved)
    setenv("SHELL", keep.c_str(), 1);
  else
    unsetenv("SHELL");
}

}  // namespace
}  // namespace halverin
