// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the port on paths that are not a free serial line: each must fail
// at once as DeviceIoError, leave the port closed and change nothing.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "os/pty_pair.h"
#include "os/termios_serial_port.h"
#include "platform/failure.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using testing_pty::PtyPair;
namespace fs = std::filesystem;

// The failure text of opening `path` as port 1; empty when it opened.
std::string OpenFailure(const std::string& path) {
  TermiosSerialPort port({{'1', path}});
  try {
    port.Open('1');
  } catch (const Failure& f) {
    if (port.IsOpen()) return "still open after: " + std::string(f.what());
    if (f.kind() != FailureKind::DeviceIoError || f.source() != FailureSource::Port)
      return "wrong kind: " + std::string(f.what());
    return f.what();
  }
  return "";
}

class OddPaths : public ::testing::Test {
 protected:
  test::ScratchDir scratch_;
  fs::path dir_ = scratch_.path();
};

TEST_F(OddPaths, FailCleanlyAndNameTheReason) {
  const fs::path file = dir_ / "not-a-port.txt";
  std::ofstream(file) << "keep me";
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {(dir_ / "missing").string(), "No such file"},
      {dir_.string(), "Is a directory"},
      {file.string(), "Inappropriate ioctl"},
      {fifo.string(), "Inappropriate ioctl"},  // a FIFO with no writer must not hang the open
      {"/dev/null", "Inappropriate ioctl"},
  };
  for (const auto& c : cases) {
    const std::string failure = OpenFailure(c.path);
    EXPECT_NE(failure.find(c.path), std::string::npos) << c.path << ": " << failure;
    EXPECT_NE(failure.find(c.reason), std::string::npos) << c.path << ": " << failure;
  }
  std::stringstream kept;
  kept << std::ifstream(file).rdbuf();
  EXPECT_EQ(kept.str(), "keep me") << "the open changed the file";
}

// Root may open anything, so the cases that need an ordinary user run in a
// child that becomes one; the child's exit status is the outcome.
int AsOrdinaryUser(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(90);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class LineOfAnother : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.ok());
    ASSERT_EQ(chmod(pty_.path().c_str(), 0666), 0);
  }
  PtyPair pty_;
};

TEST_F(LineOfAnother, APortInUseIsBusy) {
  TermiosSerialPort holder({{'1', pty_.path()}});
  holder.Open('1');
  EXPECT_EQ(
      AsOrdinaryUser([&] { return OpenFailure(pty_.path()).find("busy") != std::string::npos; }),
      0);
}

TEST_F(LineOfAnother, NoPermissionIsReported) {
  ASSERT_EQ(chmod(pty_.path().c_str(), 0), 0);
  EXPECT_EQ(AsOrdinaryUser([&] {
              return OpenFailure(pty_.path()).find("Permission denied") != std::string::npos;
            }),
            0);
}

// The simulator keeps its own descriptor of the line open for good; the
// program's test opening, close and working opening must all succeed.
TEST_F(LineOfAnother, ClosedPortOpensAgainWhileAnotherHoldsTheLine) {
  const int kept = open(pty_.path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(kept, 0);
  EXPECT_EQ(AsOrdinaryUser([&] {
              for (int round = 0; round < 3; ++round)
                if (!OpenFailure(pty_.path()).empty()) return false;
              return true;
            }),
            0);
  close(kept);
}

}  // namespace
}  // namespace halverin
