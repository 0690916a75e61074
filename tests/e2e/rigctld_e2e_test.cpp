// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib's own network client (rigctl -m 2) against the real program on the
// real simulator: the replies it prints, the commands the radio received and
// the display.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/free_port.h"
#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

constexpr const char* kRigctl = "/usr/bin/rigctl";
const std::string kF4 = "\x1bOS";

// Runs a program to its end while the session's screen is read, so the
// program under test never blocks on a full terminal; its standard output.
std::string RunBeside(TerminalSession& t, const std::vector<std::string>& argv,
                      std::chrono::milliseconds deadline = 10s) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    pollfd fd{out[0], POLLIN, 0};
    if (poll(&fd, 1, 10) > 0) {
      char buffer[512];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    t.Pump(10ms);
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      break;
    }
  }
  close(out[0]);
  waitpid(child, nullptr, 0);
  return text;
}

// --simulate with the simulator's command log: the simulator named by
// HALVERIN_SIM is a script that adds --log.
class RigctlClient : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kRigctl, X_OK) != 0) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
    char name[] = "/tmp/halverin-rigctld-XXXXXX";
    dir_ = mkdtemp(name);
    log_ = dir_ + "/commands.log";
    const std::string wrapper = dir_ + "/sim";
    std::ofstream(wrapper) << "#!/bin/sh\nexec " << HALVERIN_SIM_BINARY << " --log " << log_
                           << " \"$@\"\n";
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    setenv("HALVERIN_SIM", wrapper.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("HALVERIN_SIM");
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  std::string Log() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string dir_, log_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  return lines;
}

TEST_F(RigctlClient, SetsAndGetsThroughTheRealClient) {
  const std::string port = std::to_string(FreePort());
  TerminalSession t({HALVERIN_BINARY, "--simulate", "--rigctld", port});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  ASSERT_TRUE(t.WaitForText(12, 76, "NET 0")) << t.Screen();
  // CW from the keys first: the client sends a mode only when it differs
  // from the one it has read.
  t.Send(kF4);
  t.Pump(100ms);
  t.Send("3");
  ASSERT_TRUE(t.WaitForText(4, 72, "CW")) << t.Screen();

  const std::string printed =
      RunBeside(t, {kRigctl, "-m", "2", "-r", "127.0.0.1:" + port, "F", "7074000", "f", "M", "USB",
                    "0", "m", "T", "1", "t", "T", "0", "s"});
  const std::vector<std::string> lines = Lines(printed);
  ASSERT_EQ(lines.size(), 6u) << printed;
  EXPECT_EQ(lines[0], "7074000");  // f
  EXPECT_EQ(lines[1], "USB");      // m
  EXPECT_NE(lines[2].find_first_of("0123456789"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "1");     // t, after T 1
  EXPECT_EQ(lines[4], "0");     // s: split off
  EXPECT_EQ(lines[5], "VFOA");  // s: the transmitter on VFO A

  // The sets reached the radio as the keys' commands, in order.
  const std::string log = Log();
  const auto frequency = log.find("\nFA00007074000\n");
  const auto mode = log.find("\nmd2\n", frequency);
  const auto transmit = log.find("\ntx\n", mode);
  const auto receive = log.find("\nrx\n", transmit);
  EXPECT_NE(frequency, std::string::npos) << log;
  EXPECT_NE(mode, std::string::npos) << log;
  EXPECT_NE(transmit, std::string::npos) << log;
  EXPECT_NE(receive, std::string::npos) << log;

  EXPECT_TRUE(t.WaitForText(4, 48, "  7.074.00")) << t.Screen();
  EXPECT_TRUE(t.WaitForText(12, 76, "NET 0")) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

TEST_F(RigctlClient, TheCountShowsWhileAClientIsConnected) {
  const int port = FreePort();
  TerminalSession t({HALVERIN_BINARY, "--simulate", "--rigctld", std::to_string(port)});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
  EXPECT_TRUE(t.WaitForText(12, 76, "NET 1")) << t.Screen();
  close(fd);
  EXPECT_TRUE(t.WaitForText(12, 76, "NET 0")) << t.Screen();
}

}  // namespace
}  // namespace halverin::e2e
