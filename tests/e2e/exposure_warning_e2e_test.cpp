// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with --rigctld on an address beyond this machine says so
// in one line on standard error before it takes the terminal; on loopback it
// says nothing. Standard error is the session's terminal, so what came before
// the program's first escape sequence is what it said before taking it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/free_port.h"
#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

TEST(ExposureWarning, OnlyAnAddressBeyondLoopbackIsWarnedOfBeforeTheTerminalIsTaken) {
  const struct {
    const char* address;  // before ":PORT"; empty: the port alone
    bool warned;
  } cases[] = {{"0.0.0.0", true}, {"127.0.0.1", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    SimulatorRun sim;
    const std::string port = std::to_string(FreePort());
    const std::string listen = *c.address ? std::string(c.address) + ":" + port : port;
    TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device(), "--rigctld", listen});
    ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
    // The server it warns of is there: a client on loopback is taken.
    const int client = ConnectLoopback(std::stoi(port));
    EXPECT_GE(client, 0);
    if (client >= 0) close(client);
    t.Send("q");
    t.WaitForExit();
    const std::string& output = t.Output();
    const std::string before_terminal = output.substr(0, output.find('\x1b'));
    if (!c.warned) {
      EXPECT_EQ(before_terminal, "");
      EXPECT_EQ(output.find("beyond this machine"), std::string::npos);
      continue;
    }
    // One line, ended as the terminal ends it, naming where it listens.
    ASSERT_TRUE(before_terminal.ends_with("\r\n")) << before_terminal;
    EXPECT_EQ(before_terminal.find('\n'), before_terminal.size() - 1) << before_terminal;
    EXPECT_TRUE(before_terminal.starts_with("halverin: --rigctld listens on 0.0.0.0:" + port + ","))
        << before_terminal;
    EXPECT_NE(before_terminal.find("anyone who can reach it"), std::string::npos)
        << before_terminal;
    // Said once, not again when the program leaves the terminal.
    EXPECT_EQ(output.find("beyond this machine", before_terminal.size()), std::string::npos);
  }
}

}  // namespace
}  // namespace halverin::e2e
