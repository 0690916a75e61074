// SPDX-License-Identifier: GPL-3.0-or-later
// The real halverin-sim, started the way --simulate starts it.
#include "os/simulator_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/read_until.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using Clock = std::chrono::steady_clock;

// halverin-sim is built at the root of the build tree, the test one below.
std::string SimulatorBinary() {
  // The result does not depend on the working directory: /proc/self/exe links to the running test
  // binary. For build/tests/some_test the first parent_path() gives build/tests and the second
  // gives build.
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "halverin-sim").string();
}

// Owns its descriptor from constructor to destructor, so the scope of an object decides how long
// the program's side of the line stays open. The reopening test relies on that.
class Pty {
 public:
  // O_NOCTTY keeps the pty from becoming the test's controlling terminal. A failed open leaves -1,
  // which IsOpen() reports and the destructor skips.
  explicit Pty(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY)) {}
  ~Pty() {
    if (fd_ >= 0) close(fd_);
  }
  bool IsOpen() const { return fd_ >= 0; }
  void Send(const std::string& text) {
    // A short write counts as a failure too. The ASSERT leaves only Send(), so the calling test
    // goes on after it.
    ASSERT_EQ(write(fd_, text.data(), text.size()), ssize_t(text.size()));
  }

  // Reads until `count` characters have come or two seconds have passed.
  std::string Receive(std::size_t count) {
    return test::ReadBytes(fd_, count, {.deadline = std::chrono::seconds(2)});
  }

  // True when the far end has gone away.
  bool HungUp() {
    pollfd state{fd_, POLLIN, 0};
    // poll() reports POLLHUP without being asked for it. Waiting input also ends the poll, but
    // with POLLIN alone the answer is false.
    return poll(&state, 1, 2000) == 1 && (state.revents & POLLHUP);
  }

 private:
  int fd_;
};

class RealSimulator : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so a missing binary is reported as
    // such and not as a failed start.
    ASSERT_TRUE(std::filesystem::exists(SimulatorBinary()))
        << SimulatorBinary() << " is missing: build the halverin-sim target";
  }
};

TEST_F(RealSimulator, AnswersIfOnThePtyItPrints) {
  SimulatorProcess simulator(SimulatorBinary(), {});
  // rfind() with position 0 can match only at the start, which makes this a "begins with" test.
  ASSERT_EQ(simulator.DevicePath().rfind("/dev/pts/", 0), 0u) << simulator.DevicePath();
  Pty pty(simulator.DevicePath());
  ASSERT_TRUE(pty.IsOpen());
  pty.Send("IF;");
  const std::string answer = pty.Receive(38);
  // The length must be settled first, since back() on an empty answer is undefined.
  ASSERT_EQ(answer.size(), 38u) << answer;
  EXPECT_EQ(answer.substr(0, 2), "IF");
  EXPECT_EQ(answer.back(), ';');
}

TEST_F(RealSimulator, KeepsTheLineWhenTheProgramClosesAndReopensThePort) {
  SimulatorProcess simulator(SimulatorBinary(), {});
  {
    // The inner scope closes this descriptor before the next one opens. No answer to "md3;" is
    // awaited, so both the setting and a command still on its way must survive the close.
    Pty first(simulator.DevicePath());
    first.Send("md3;");
  }
  Pty again(simulator.DevicePath());
  again.Send("md;");
  EXPECT_EQ(again.Receive(4), "MD3;");
}

TEST_F(RealSimulator, LogsEveryCommandItReceives) {
  const test::ScratchDir dir;
  const std::string log = dir.Path("commands.log");
  SimulatorProcess simulator(SimulatorBinary(), {"--log", log});
  Pty pty(simulator.DevicePath());
  pty.Send("fa00007000000;FL;PT;SL; SH;IF;");
  // Waiting for all 62 characters also sets the order: the last 38 answer the final IF, so the log
  // is read only after every command has been taken.
  ASSERT_EQ(pty.Receive(24 + 38).size(), 62u);
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  // The log keeps the letter case as sent, but neither the semicolons nor the space before SH.
  EXPECT_EQ(text.str(), "fa00007000000\nFL\nPT\nSL\nSH\nIF\n");
}

// 20 frequency commands and a read: 283 characters, which a 4800 bit/s line
// takes 649 ms to carry. Only the read is answered (38 characters, 87 ms), so
// the answer cannot come before the commands have crossed the line.
TEST_F(RealSimulator, PacedItTakesTheCommandsNoFasterThanTheLineCarriesThem) {
  SimulatorProcess simulator(SimulatorBinary(), {"--pace"});
  Pty pty(simulator.DevicePath());
  std::string commands;
  for (int i = 0; i < 20; ++i) commands += "fa00007000000;";
  commands += "IF;";
  // Taken before the write, so the measured time can only be longer than the transfer, never
  // shorter.
  const Clock::time_point sent = Clock::now();
  pty.Send(commands);
  const std::string answer = pty.Receive(38);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
  // The frequency in the answer shows that the commands ahead of the read were carried out first.
  ASSERT_EQ(answer.substr(0, 13), "IF00007000000") << answer;
  // Each character counts as 11 bits, times 1000 for milliseconds: 321 * 11000 / 4800 is 735 in
  // whole numbers, and the 5 ms of tolerance make the limit 730 ms.
  EXPECT_GE(took.count(), (283 + 38) * 11'000 / 4800 - 5);
}

TEST_F(RealSimulator, StopEndsItAndTheLineHangsUp) {
  SimulatorProcess simulator(SimulatorBinary(), {});
  Pty pty(simulator.DevicePath());
  simulator.Stop();
  // The pty is still open here, as the hang-up can be seen only on a descriptor opened before the
  // stop.
  EXPECT_TRUE(pty.HungUp());
  simulator.Stop();  // a second stop is harmless
}

TEST(SimulatorProcess, AProgramThatCannotBeStartedIsReported) {
  try {
    SimulatorProcess simulator("/nonexistent/halverin-sim", {});
    FAIL() << "started " << simulator.DevicePath();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot start /nonexistent/halverin-sim"),
              std::string::npos)
        << e.what();
  }
}

TEST(SimulatorProcess, AProgramThatPrintsNoDevicePathIsReported) {
  try {
    // echo starts without trouble and prints its argument, so the failure has to come from reading
    // that line as a device path, and the message must quote it.
    SimulatorProcess simulator("/bin/echo", {"no such option"});
    FAIL() << "took " << simulator.DevicePath();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no such option"), std::string::npos) << e.what();
  }
  // true prints nothing at all: output that ends before any line is an error as well.
  EXPECT_THROW(SimulatorProcess("/bin/true", {}), std::runtime_error);
}

TEST_F(RealSimulator, ItsOwnErrorsReachTheMessage) {
  try {
    SimulatorProcess simulator(SimulatorBinary(), {"--frob"});
    FAIL() << "started with a bad option";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("--frob"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace halverin
