// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program with its network server: sets leave through the main
// loop's send as a key's command would, and only while the program sits in
// the dispatcher; everywhere else they are refused at once and gets are still
// answered from the radio's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/rig_server.h"
#include "support/scenario.h"
#include "support/tcp_client.h"

namespace halverin {
namespace {

using namespace std::chrono_literals;
using test::Scenario;
using test::TcpClient;

class SharedRadio : public ::testing::Test {
 protected:
  SharedRadio() { s_.WithSimulatedRadio().WithServer(server_); }

  // Every write to the radio after the start-up, in one text.
  std::string Wire() const {
    std::string all;
    for (const std::string& write : s_.WritesAfterStartUp()) all += write;
    return all;
  }

  Scenario s_;
  RigServer server_{ListenAddress{"127.0.0.1", 0}};
  TcpClient client_{server_.Port()};
  std::string replies_;
};

TEST_F(SharedRadio, ASetGoesOutAsTheKeysCommandAndIsAnsweredOnceTheRadioReportedIt) {
  s_.Press("1")
      .Then([&] { client_.Send("F 7074000\n"); })
      .Then([&] { replies_ += client_.Read(); })
      .Then([&] { client_.Send("f\nM LSB -1\n"); })
      .Then([&] { replies_ += client_.Read(); })
      .Then([&] { replies_ += client_.Read(); });
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_EQ(replies_, "RPRT 0\n7074000\nRPRT 0\n");
  // A frequency leaves with its own "IF;" alone; a mode may change the
  // filters, which only the poll reads.
  EXPECT_NE(Wire().find("FA00007074000;IF;"), std::string::npos) << Wire();
  EXPECT_EQ(Wire().find("FA00007074000;IF;FL;"), std::string::npos) << Wire();
  EXPECT_NE(Wire().find("md1;IF;FL;PT;SL; SH;IF;"), std::string::npos) << Wire();
  EXPECT_EQ(s_.Text(4, 48, 10), "  7.074.00");
  EXPECT_EQ(s_.Text(12, 76, 5), "NET 1");
}

// (The other VFO's frequency, never reported yet, is read once: below.)
TEST_F(SharedRadio, GetsCostTheRadioNothing) {
  s_.Press("1").Then([&] { client_.Send("f\nm\nv\nt\ns\nj\nz\n\\dump_state\n"); }).Then([&] {
    replies_ += client_.Read();
  });
  const std::string before = [&] {
    Scenario quiet;
    quiet.WithSimulatedRadio().Press("1").Then([] {}).Then([] {});
    quiet.Run();
    std::string all;
    for (const std::string& write : quiet.WritesAfterStartUp()) all += write;
    return all;
  }();
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_TRUE(replies_.starts_with("14195000\nUSB\n")) << replies_;
  EXPECT_EQ(Wire(), before);
}

// The main loop waits for the answers to its poll before the next key: a set
// that comes meanwhile waits for the dispatcher instead of being refused.
TEST_F(SharedRadio, ASetThatComesWhileThePollIsAnsweredIsHeldForTheDispatcher) {
  s_.Press("1")
      .Then([&] { s_.RadioAnswersLate(); })
      .Press("Z")
      .Then([&] { client_.Send("F 7074000\n"); })
      .RadioSends(";")
      .RadioCatchesUp()
      .RadioCatchesUp()
      .Then([&] { replies_ += client_.Read(); });
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_EQ(replies_, "RPRT 0\n");
  EXPECT_NE(Wire().find("FA00007074000;IF;"), std::string::npos) << Wire();
}

// The transmit VFO's frequency before the radio has reported it: read once,
// then known.
TEST_F(SharedRadio, TheOtherVfoIsReadOnceForItsFirstGet) {
  s_.Press("1")
      .Then([&] { client_.Send("i\n"); })
      .Then([&] { replies_ += client_.Read(); })
      .Then([&] { client_.Send("i\n"); })
      .Then([&] { replies_ += client_.Read(); });
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_EQ(replies_, "7050000\n7050000\n");  // the simulator's VFO B
  const std::string wire = Wire();
  EXPECT_NE(wire.find("fb;"), std::string::npos) << wire;
  EXPECT_EQ(wire.find("fb;"), wire.rfind("fb;")) << wire;
}

TEST_F(SharedRadio, SetsAreRefusedInTheDatabaseUtilitiesAndGetsStillAnswered) {
  s_.Press("1").Press("D").Then([&] { client_.Send("F 7074000\nT 1\nf\n"); }).Then([&] {
    replies_ += client_.Read();
  });
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_EQ(replies_, "RPRT -11\nRPRT -11\n14195000\n");
  EXPECT_EQ(Wire().find("FA0000707"), std::string::npos);
  EXPECT_EQ(Wire().find("tx;"), std::string::npos);
}

TEST_F(SharedRadio, SetsAreRefusedWhileADialogWaitsForItsAnswer) {
  s_.Press("1")
      .Extended(scan::F4)
      .Then([&] { client_.Send("V VFOB\nv\n"); })
      .Then([&] { replies_ += client_.Read(); })
      .Press("3");
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_EQ(replies_, "RPRT -11\nVFOA\n");
  EXPECT_EQ(Wire().find("fr1;"), std::string::npos);
  EXPECT_NE(Wire().find("md3;IF;"), std::string::npos);
}

TEST_F(SharedRadio, SetsAreRefusedWhileALineIsTyped) {
  s_.Press("1")
      .Extended(scan::AltE)
      .Type("N0")
      .Then([&] { client_.Send("F 7074000\nf\n"); })
      .Then([&] { replies_ += client_.Read(); })
      .Type("CALL");
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_EQ(replies_, "RPRT -11\n14195000\n");
  EXPECT_EQ(Wire().find("FA0000707"), std::string::npos);
}

TEST_F(SharedRadio, BeforeTheRadioFirstAnswersEverythingIsNotAvailable) {
  Scenario silent;
  RigServer server{ListenAddress{"127.0.0.1", 0}};
  TcpClient client{server.Port()};
  silent.WithServer(server);
  silent.Press("1").Then([&] { client.Send("F 7074000\nf\n"); }).Then([&] {
    replies_ += client.Read();
  });
  EXPECT_EQ(silent.Run(), -1);
  EXPECT_EQ(replies_, "RPRT -11\nRPRT -11\n");
  for (const std::string& write : silent.WritesAfterStartUp())
    EXPECT_EQ(write.find("FA"), std::string::npos) << write;
}

TEST_F(SharedRadio, TheCountComesBackWithTheMainDisplay) {
  s_.Press("1").Extended(scan::AltS);
  EXPECT_EQ(s_.Run(), -1);
  EXPECT_EQ(s_.Text(12, 76, 5), "NET 1");
  EXPECT_EQ(s_.Text(12, 28, 8), "HALVERIN");
}

TEST(SharedRadioOff, WithoutTheServerTheTitleBarIsAsEver) {
  Scenario s;
  s.WithSimulatedRadio().Press("1");
  EXPECT_EQ(s.Run(), -1);
  EXPECT_EQ(s.Text(12, 1, 80), std::string(27, ' ') + "HALVERIN" + std::string(45, ' '));
}

}  // namespace
}  // namespace halverin
