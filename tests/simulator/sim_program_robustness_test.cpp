// SPDX-License-Identifier: GPL-3.0-or-later
// The real halverin-sim against a line that misbehaves: noise, endless text
// without ";", a program that goes away while answers are on their way.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "os/simulator_process.h"
#include "support/read_until.h"

namespace halverin {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Starts the built simulator as a separate process and talks to it through its device path, as a
// program on the serial line would. The binary is looked for one directory above the one holding
// the running test, found through /proc/self/exe, so the working directory does not matter. Most
// tests start a SimulatorProcess, open a Line on it, send commands and collect text until an
// expected answer shows or time runs out. The signal test forks the program itself, because it
// needs the exit status.
std::string SimulatorBinary() {
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "halverin-sim").string();
}

// "IF", the frequency and 24 more characters, ";": 38 in all.
const std::regex kIfAnswer("IF[0-9]{11}[^;]{24};");

// The program's end of the line.
class Line {
 public:
  // O_NOCTTY keeps the device from becoming the test's controlling terminal. A failed open leaves
  // a negative descriptor, which IsOpen reports.
  explicit Line(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY)) {}
  ~Line() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor a second time.
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  bool IsOpen() const { return fd_ >= 0; }

  // A write may take only part of the text, so the loop goes on from where the last one stopped.
  bool Send(const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(fd_, text.data() + done, text.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Everything received until `done` holds for it or `limit` has passed.
  std::string ReceiveUntil(const std::function<bool(const std::string&)>& done,
                           std::chrono::milliseconds limit = 3s) {
    return test::ReadUntil(fd_, done, {.deadline = limit});
  }

 private:
  int fd_;
};

// The size is checked first because the subtraction is unsigned and would wrap on a shorter text.
bool EndsWithIfAnswer(const std::string& got) {
  return got.size() >= 38 && std::regex_match(got.substr(got.size() - 38), kIfAnswer);
}

int IfAnswers(const std::string& got) {
  return static_cast<int>(std::distance(std::sregex_iterator(got.begin(), got.end(), kIfAnswer),
                                        std::sregex_iterator()));
}

class SimProgram : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so a missing binary gives one clear
  // message.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(SimulatorBinary())) << "build the halverin-sim target";
  }
};

TEST_F(SimProgram, NoiseGetsErrorRepliesAndTheRadioStillAnswers) {
  SimulatorProcess simulator(SimulatorBinary(), {});
  Line line(simulator.DevicePath());
  ASSERT_TRUE(line.IsOpen());
  std::string noise;
  // The fixed seed makes the noise the same in every run. The top byte is used because the low
  // bits of such a generator repeat after a short cycle.
  std::uint32_t seed = 450;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise.push_back(static_cast<char>(seed >> 24));
  }
  // The first ";" ends whatever command the noise left open; AI0 and RX then undo a report mode or
  // transmission the noise may have switched on.
  ASSERT_TRUE(line.Send(noise + ";AI0;RX;IF;"));
  const std::string got = line.ReceiveUntil(EndsWithIfAnswer);
  EXPECT_TRUE(EndsWithIfAnswer(got)) << got.substr(got.size() > 200 ? got.size() - 200 : 0);
  EXPECT_NE(got.find("?;"), std::string::npos) << "noise taken as commands";
}

TEST_F(SimProgram, EndlessTextWithoutSemicolonIsOneErrorReply) {
  SimulatorProcess simulator(SimulatorBinary(), {});
  Line line(simulator.DevicePath());
  const std::string chunk(64 * 1024, 'x');
  // 64 chunks of 64 KiB make the 4 MiB.
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(line.Send(chunk)) << "the simulator stopped reading";
  ASSERT_TRUE(line.Send(";IF;"));
  const std::string got = line.ReceiveUntil(EndsWithIfAnswer);
  EXPECT_TRUE(EndsWithIfAnswer(got)) << got;
  // What precedes the 38 characters of the IF answer must be exactly one error reply.
  EXPECT_EQ(got.substr(0, got.size() - 38), "?;") << "4 MiB without \";\" are one command";
}

TEST_F(SimProgram, TheOperatorsDialIsReportedWhileAutomaticInformationIsOn) {
  SimulatorProcess simulator(SimulatorBinary(), {"--operator", "0.05"});
  Line line(simulator.DevicePath());
  ASSERT_TRUE(line.Send("AI1;"));
  // At one turn every 50 ms, three reports need a small part of the 3 s limit.
  const std::string got = line.ReceiveUntil([](const std::string& s) { return IfAnswers(s) >= 3; });
  EXPECT_GE(IfAnswers(got), 3) << got;
}

// Answers on their way when the program closes the port arrive after it
// opens it again, and the radio goes on answering.
TEST_F(SimProgram, ThePortClosedWhileAnswersAreOnTheLine) {
  // Pacing keeps the two answers on their way long enough for the first Line to close before they
  // are through.
  SimulatorProcess simulator(SimulatorBinary(), {"--pace"});
  {
    Line first(simulator.DevicePath());
    ASSERT_TRUE(first.Send("IF;IF;"));
  }
  Line again(simulator.DevicePath());
  ASSERT_TRUE(again.Send("ID;"));
  // Searches the whole text, since the earlier IF answers may come in ahead of the ID answer.
  const std::string got = again.ReceiveUntil(
      [](const std::string& s) { return s.find("ID010;") != std::string::npos; });
  EXPECT_NE(got.find("ID010;"), std::string::npos) << got;
}

// Started by hand, the simulator ends on any of the usual signals, cleanly.
TEST_F(SimProgram, EndsWithStatusZeroOnEachEndingSignal) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
      dup2(out[1], STDOUT_FILENO);
      execl(SimulatorBinary().c_str(), "halverin-sim", static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit skips the exit handlers and buffers copied from the
      // test process.
      _exit(127);
    }
    // With the parent's write end closed, a child that dies early gives end of file below instead
    // of a read that never returns.
    close(out[1]);
    char c = 0;
    // Waits for the first line of output, so the signal reaches the started simulator and not the
    // forked copy of the test.
    while (read(out[0], &c, 1) == 1 && c != '\n') {
    }
    close(out[0]);
    kill(child, signo);
    int status = -1;
    // Polls for up to 200 * 10 ms = 2 s. If the child is still running, status stays -1, which
    // does not count as a normal exit.
    for (int i = 0; i < 200 && waitpid(child, &status, WNOHANG) == 0; ++i) usleep(10000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << strsignal(signo) << ": status " << status;
    if (!WIFEXITED(status)) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
  }
}

}  // namespace
}  // namespace halverin
