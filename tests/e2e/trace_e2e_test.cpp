// SPDX-License-Identifier: GPL-3.0-or-later
// --trace: the serial line as the radio saw it, both ways, in a file that
// never holds up the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

struct TraceLine {
  char direction;
  std::string bytes;
};

// The trace's lines, or a bad line's text in `bad`.
std::vector<TraceLine> ReadTrace(const std::string& path, std::string& bad) {
  static const std::regex line(R"(([0-9]{2}):([0-5][0-9]):([0-5][0-9])\.[0-9]{3} ([<>#]) (.+))");
  std::ifstream in(path);
  std::vector<TraceLine> lines;
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line) || std::stoi(m[1]) > 23) {
      bad = text;
      return lines;
    }
    lines.push_back({m[4].str()[0], m[5]});
  }
  return lines;
}

// The commands in the order the bytes went out, as the simulator logs them.
std::vector<std::string> Commands(const std::string& sent) {
  std::vector<std::string> commands;
  std::istringstream in(sent);
  for (std::string command; std::getline(in, command, ';');) {
    command.erase(0, command.find_first_not_of(' '));
    if (!command.empty()) commands.push_back(command);
  }
  return commands;
}

std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(Trace, HoldsEveryByteBothWaysWithItsTimeAndDirection) {
  std::string dir = "/tmp/halverin-trace-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string file = dir + "/line.trace";
  struct Removed {
    std::string dir;
    ~Removed() { std::filesystem::remove_all(dir); }
  } removed{dir};
  SimulatorRun sim;
  {
    TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device(), "--trace", file});
    ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
    t.Send("I");  // the AIP toggle
    ASSERT_TRUE(sim.WaitForLog("\nmx1\n")) << sim.Log();
    t.Pump(300ms);
    t.Send("q");
    ASSERT_EQ(t.WaitForExit(), 0) << t.Screen();
  }
  std::string bad;
  const std::vector<TraceLine> lines = ReadTrace(file, bad);
  ASSERT_EQ(bad, "") << "not a trace line";
  std::string sent, received;
  for (const TraceLine& l : lines) {
    if (l.direction == '>') sent += l.bytes;
    if (l.direction == '<') received += l.bytes;
  }
  EXPECT_EQ(Commands(sent), LogLines(sim.Log())) << sent;
  EXPECT_NE(sent.find("mx1;IF;"), std::string::npos) << sent;
  // Every answer the program read, each whole, and only what a radio sends.
  EXPECT_EQ(received.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+- ;"),
            std::string::npos)
      << received;
  EXPECT_TRUE(received.ends_with(";")) << received;
  EXPECT_NE(received.find("IF00014195000"), std::string::npos) << received;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().direction, '#');
  EXPECT_EQ(lines.back().bytes, "closed " + sim.device());
}

// A trace that cannot be written stops; the run goes on and says so at its end.
TEST(Trace, AFullDiskEndsTheTraceNotTheRun) {
  SimulatorRun sim;
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device(), "--trace", "/dev/full"});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  t.Send("I");
  EXPECT_TRUE(sim.WaitForLog("\nmx1\n")) << sim.Log();
  t.Send("q");
  ASSERT_EQ(t.WaitForExit(), 0) << t.Screen();
  EXPECT_NE(
      t.Screen().find("halverin: the trace stopped early: /dev/full: No space left on device"),
      std::string::npos)
      << t.Screen();
}

TEST(Trace, AFileThatCannotBeCreatedEndsTheStartWithItsReason) {
  TerminalSession t({HALVERIN_BINARY, "--trace", "/nonexistent/dir/line.trace"});
  ASSERT_EQ(t.WaitForExit(), 1) << t.Screen();
  EXPECT_EQ((t.Row(1) + t.Row(2))
                .find("halverin: cannot write the trace /nonexistent/dir/line.trace: No such "
                      "file or directory"),
            0u)
      << t.Screen();
}

}  // namespace
}  // namespace halverin::e2e
