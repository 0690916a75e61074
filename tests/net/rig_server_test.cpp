// SPDX-License-Identifier: GPL-3.0-or-later
// The server on real sockets, served the way the program's wait serves it:
// its descriptors in a poll(), then its handler.
#include "net/rig_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "radio/if_fields.h"
#include "screens/client_count.h"
#include "screens/main_frame.h"
#include "support/scenario.h"
#include "support/tcp_client.h"

namespace halverin {
namespace {

using namespace std::chrono_literals;
using test::TcpClient;

// One sleep of the program's wait, at most `limit` long.
void ServeOnce(RigServer& server, std::chrono::milliseconds limit = 20ms) {
  // The entries are gathered afresh on every call, since connections come and go between calls.
  // The deadline the server may set is not used: only the limit ends the sleep.
  std::vector<pollfd> fds;
  std::optional<WaitSource::TimePoint> deadline;
  server.AddPollEntries(fds, deadline);
  poll(fds.data(), fds.size(), static_cast<int>(limit.count()));
  // Serve runs even when poll timed out with nothing ready. Tests that move the fake clock rely on
  // this, as the bounds then take effect without any traffic.
  server.Serve(fds);
}

// Serves until done() or the limit; true when done.
bool ServeUntil(RigServer& server, const std::function<bool()>& done,
                std::chrono::milliseconds limit = 2000ms) {
  // This limit is real time, unlike the fake clock that sets and silence are timed on. However
  // long this loop runs, no set or client grows older by it.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    ServeOnce(server);
    // The condition is asked only after a pass, so at least one pass is served even if it held
    // beforehand.
    if (done()) return true;
  }
  return false;
}

// Reads while serving until a whole reply of `lines` lines has come.
std::string Reply(RigServer& server, TcpClient& client, int lines = 1) {
  // When the limit passes, whatever came is returned, so a missing reply shows up as a text
  // difference. Lines beyond the count that arrived in the same read are returned as well and are
  // not kept for the next call.
  std::string text;
  ServeUntil(server, [&] {
    text += client.Read();
    return std::count(text.begin(), text.end(), '\n') >= lines;
  });
  return text;
}

// Ties one program to one server in both directions: the server follows the program for its state,
// and the program reports completed answers back through its hook. Tests that build a server of
// their own repeat this wiring and point the hook at it.
class RigServerTest : public ::testing::Test {
 protected:
  RigServerTest() {
    server_.Follow(&program_);
    program_.shared = &server_;
    program_.answer_hook = &server_;
    // Must come after the hook is set, because Hear calls through it. It gives the gets a known
    // state to answer from: 14250000, VFOA, not transmitting.
    Hear(test::IfParts{});
  }

  // Plays a radio's IF answer into the program state only. It does not touch the line's record of
  // what was asked, so a set that waits for its answer needs AnswerOnLine instead.
  void Hear(const test::IfParts& parts) {
    RadioState& r = program_.state.radio;
    const std::string answer = test::IfAnswer(parts);
    // The state keeps the answer without its last character, the same form in which the tests hand
    // answers to the line.
    r.IfAnswer = answer.substr(0, answer.size() - 1);
    // The fields are derived before the hook runs, so the server finds the new values when it is
    // told of the answer.
    DeriveIfFields(r);
    program_.answer_hook->AnswerCompleted(r.IfAnswer);
  }

  // The program's part for a set taken: its text on the line, then the
  // radio's answer to it.
  void PutOnLine(const std::string& commands) {
    // What Record returns is how the server later recognises the answer to this very set. It
    // always goes to the fixture's server_, so a test with its own server has to do this step
    // itself.
    server_.SetSent(program_.state.line.Record(commands, LineSource::ClientSet, clock_.Now()));
  }
  void AnswerOnLine(const test::IfParts& parts) {
    // State first, then the line, so a set settled by this answer is followed by gets that already
    // see the new values.
    Hear(parts);
    program_.state.line.Answer(program_.state.radio.IfAnswer, clock_.Now());
  }

  std::unique_ptr<TcpClient> Connect(int receive_buffer = 0) {
    auto client = std::make_unique<TcpClient>(server_.Port(), receive_buffer);
    // Reading the count after the connect is sound: the server accepts only while it is served,
    // and nothing has served it in between.
    const int before = server_.Clients();
    ServeUntil(
        server_, [&] { return server_.Clients() > before; }, 500ms);
    return client;
  }

  // The order of these members matters: the platform is built from the scenario and the clock, and
  // the program from the platform. Destruction runs backwards, so the server goes while the
  // program it follows still exists.
  test::Scenario s_;
  // The sets and the clients' silence are timed on the run's clock, which
  // moves only when a test moves it.
  test::FakeClock clock_;
  Platform io_{s_.screen, s_.keyboard, s_.port, s_.wait, clock_, s_.beeper, s_.shell};
  Program program_{io_, ProgramState{}};
  // Port 0 lets the system pick a free port, which Port() then reports. The 200ms reply bound runs
  // on the fake clock.
  RigServer server_{ListenAddress{"127.0.0.1", 0}, ServerOptions{.reply_bound = 200ms}};
};

TEST_F(RigServerTest, GetsAreAnsweredFromTheRadioState) {
  auto client = Connect();
  client->Send("f\nv\n");
  EXPECT_EQ(Reply(server_, *client, 2), "14250000\nVFOA\n");
  // The plus sign asks for the long form: the command's name, the labelled value, then a result
  // line, three lines instead of one.
  client->Send("+t\n");
  EXPECT_EQ(Reply(server_, *client, 3), "get_ptt:\nPTT: 0\nRPRT 0\n");
}

TEST_F(RigServerTest, NinthClientIsTurnedAwayWithAMessage) {
  std::vector<std::unique_ptr<TcpClient>> clients;
  for (int i = 0; i < 8; ++i) clients.push_back(Connect());
  EXPECT_EQ(server_.Clients(), 8);
  TcpClient ninth(server_.Port());
  ServeUntil(
      server_, [&] { return ninth.Closed(); }, 500ms);
  EXPECT_TRUE(ninth.Closed());
  EXPECT_EQ(server_.Clients(), 8);
  for (auto& client : clients) {
    client->Send("f\n");
    EXPECT_EQ(Reply(server_, *client), "14250000\n");
  }
  // Destroying the client closes its socket; the server learns of it only by being served, hence
  // the wait for seven before the freed place is tried.
  clients.pop_back();
  ServeUntil(
      server_, [&] { return server_.Clients() == 7; }, 500ms);
  auto another = Connect();
  EXPECT_EQ(server_.Clients(), 8);
}

// Eight connections that send nothing cannot keep every other client out:
// once the server is full, the one silent longest past the bound makes way.
TEST_F(RigServerTest, AFullServerClosesTheClientSilentLongest) {
  RigServer server{ListenAddress{"127.0.0.1", 0}, ServerOptions{.idle_bound = 200ms}};
  server.Follow(&program_);
  program_.answer_hook = &server;
  // Goes through the hook just moved, so it is this server that hears the answer.
  Hear(test::IfParts{});
  std::vector<std::unique_ptr<TcpClient>> clients;
  for (int i = 0; i < 8; ++i) {
    clients.push_back(std::make_unique<TcpClient>(server.Port()));
    ServeUntil(
        server, [&] { return server.Clients() == i + 1; }, 500ms);
  }
  // All but the first go on asking.
  const auto asking = [&] {
    for (std::size_t i = 1; i < clients.size(); ++i) {
      clients[i]->Send("f\n");
      EXPECT_EQ(Reply(server, *clients[i]), "14250000\n");
    }
  };
  // The clock has not moved since the eight connected, so none has been silent past the 200ms and
  // the newcomer is the one closed.
  TcpClient early(server.Port());
  ServeUntil(
      server, [&] { return early.Closed(); }, 500ms);
  EXPECT_TRUE(early.Closed()) << "none silent for long yet";
  // The seven ask at 0, 60, 120 and 180ms and the clock ends at 240ms. They have then been silent
  // for 60ms, while the first has been silent for 240ms, past the bound of 200ms.
  for (int round = 0; round < 4; ++round) {
    asking();
    clock_.now += 60ms;
  }
  TcpClient ninth(server.Port());
  ServeUntil(
      server, [&] { return clients[0]->Closed(); }, 500ms);
  EXPECT_TRUE(clients[0]->Closed());
  EXPECT_FALSE(ninth.Closed());
  EXPECT_EQ(server.Clients(), 8);
  ninth.Send("f\n");
  EXPECT_EQ(Reply(server, ninth), "14250000\n");
  // Shows that the seven that kept asking lost nothing when the ninth was let in.
  asking();
  server.Follow(nullptr);
}

TEST_F(RigServerTest, EveryRequestOfALineIsAnsweredInTurn) {
  auto client = Connect();
  // Commands may share a line with or without a separator, and the plus sign holds for the rest of
  // its line: both f and v answer in the long form. The m gives two lines, mode and width.
  client->Send("fm\nf;v\n+f v\n");
  EXPECT_EQ(Reply(server_, *client, 10),
            "14250000\nUSB\n0\n14250000\nVFOA\nget_freq:\nFrequency: 14250000\nRPRT 0\n"
            "get_vfo:\nVFO: VFOA\nRPRT 0\n");
}

TEST(ExposureWarning, OnlyBeyondTheLoopback) {
  EXPECT_EQ(ExposureWarning({"127.0.0.1", 4532}), std::nullopt);
  // The whole 127 block is loopback, not just 127.0.0.1.
  EXPECT_EQ(ExposureWarning({"127.0.1.1", 4532}), std::nullopt);
  const auto warning = ExposureWarning({"0.0.0.0", 4532});
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("0.0.0.0:4532"), std::string::npos) << *warning;
  EXPECT_TRUE(ExposureWarning({"192.168.1.20", 4532}));
}

TEST_F(RigServerTest, NinthClientReadsWhyItWasClosed) {
  std::vector<std::unique_ptr<TcpClient>> clients;
  for (int i = 0; i < 8; ++i) clients.push_back(Connect());
  TcpClient ninth(server_.Port());
  std::string said;
  ServeUntil(
      server_,
      [&] {
        // Reads before asking whether the connection is closed, so text that came together with
        // the close is still collected.
        said += ninth.Read();
        return ninth.Closed();
      },
      500ms);
  EXPECT_EQ(said, kTooManyClients);
}

TEST_F(RigServerTest, ALineOfOneKibibyteIsAnsweredALongerOneEndsTheConnection) {
  auto fine = Connect();
  // The line end does not count towards the limit: 1024 characters plus the newline are still read
  // as one request, which is unknown and refused. One character more closes the connection without
  // the line being answered.
  fine->Send(std::string(1024, 'x') + "\n");
  EXPECT_EQ(Reply(server_, *fine), "RPRT -11\n");
  auto other = Connect();
  auto too_long = Connect();
  too_long->Send(std::string(1025, 'x') + "\n");
  EXPECT_TRUE(ServeUntil(server_, [&] { return too_long->Closed(); }));
  other->Send("f\n");
  EXPECT_EQ(Reply(server_, *other), "14250000\n");
  // The two left are the client whose line just fitted and the bystander; only the offender is
  // gone.
  EXPECT_EQ(server_.Clients(), 2);
}

TEST_F(RigServerTest, BytesForeverWithoutALineEndEndTheConnection) {
  auto endless = Connect();
  auto other = Connect();
  const std::string chunk(300, 'f');
  // Each pass adds 300 bytes with no newline, so the fourth chunk makes 1200, past the 1024 a line
  // may have. The limit therefore has to hold for an unfinished line too, not only once its end
  // arrives.
  EXPECT_TRUE(ServeUntil(server_, [&] {
    endless->Send(chunk);
    return endless->Closed();
  }));
  other->Send("f\n");
  EXPECT_EQ(Reply(server_, *other), "14250000\n");
}

TEST_F(RigServerTest, AClientThatNeverReadsIsDroppedAndTheOthersGoOn) {
  // A small receive buffer makes the unread replies back up to the server sooner.
  auto stalled = Connect(4096);
  auto other = Connect();
  std::string requests;
  for (int i = 0; i < 200; ++i) requests += "\\dump_state\n";
  EXPECT_TRUE(ServeUntil(
      server_,
      [&] {
        // A failed send also means that the server has closed the connection, so it ends the wait
        // as well as the count does. The long limit leaves time for the socket buffers on both
        // sides to fill.
        if (!stalled->Send(requests)) return true;
        return server_.Clients() == 1;
      },
      10000ms));
  EXPECT_EQ(server_.Clients(), 1);
  other->Send("f\n");
  EXPECT_EQ(Reply(server_, *other), "14250000\n");
}

TEST_F(RigServerTest, ASetWaitsForTheMainLoopAndIsAnsweredWhenTheRadioReportsIt) {
  auto client = Connect();
  server_.TakeRequests(true);
  client->Send("F 7074000\nf\n");
  ASSERT_TRUE(ServeUntil(
      server_, [&] { return server_.HasSet(); }, 500ms));
  // Closing the intake does not drop a set already accepted; it can still be taken on the next
  // line.
  server_.TakeRequests(false);
  const std::string commands = server_.TakeSet().commands;
  // The frequency is padded to eleven digits, and the IF behind it makes the radio report the
  // result.
  EXPECT_EQ(commands, "FA00007074000;IF;");
  EXPECT_FALSE(server_.HasSet());
  ServeOnce(server_);
  EXPECT_EQ(client->Read(), "");  // not sent yet, and the get behind it waits
  // A poll went out before the set: its "IF" answer was asked before the
  // set and settles nothing.
  program_.state.line.Record("FL;PT;SL; SH;IF;", LineSource::Poll, clock_.Now());
  // Recorded after the poll, so on the line the set's IF stands behind the poll's. Answers are
  // matched in that order: FL, PT, SL, SH, the poll's IF, and only then the set's.
  PutOnLine(commands);
  for (const char* answer : {"FL009009", "PT06", "SL00", "SH00"})
    program_.state.line.Answer(answer, clock_.Now());
  // This answers the poll's IF and still carries the old 14250000. Were it taken for the set's,
  // the client would get its reply too early.
  AnswerOnLine(test::IfParts{});
  ServeOnce(server_);
  EXPECT_EQ(client->Read(), "");
  test::IfParts moved;
  moved.frequency = "00007074000";
  AnswerOnLine(moved);
  // The get held back behind the set is answered from the state after it, so it reads 7074000.
  EXPECT_EQ(Reply(server_, *client, 2), "RPRT 0\n7074000\n");
}

TEST_F(RigServerTest, ASetTheRadioNeverReportsIsAnsweredAsTimedOut) {
  auto client = Connect();
  server_.TakeRequests(true);
  client->Send("T 1\n");
  ASSERT_TRUE(ServeUntil(
      server_, [&] { return server_.HasSet(); }, 500ms));
  server_.TakeRequests(false);
  EXPECT_EQ(server_.TakeSet().commands, "tx;IF;");
  // The set was taken but SetSent is never called, and the bound runs all the same. It is reached
  // at exactly 200ms: nothing at 199, the timeout at 199 + 1.
  clock_.now += 199ms;
  ServeOnce(server_);
  EXPECT_EQ(client->Read(), "") << "within the reply bound";
  clock_.now += 1ms;
  EXPECT_EQ(Reply(server_, *client), "RPRT -5\n");
}

TEST_F(RigServerTest, ASetTheProgramNeverTakesIsRefusedInTime) {
  auto client = Connect();
  server_.TakeRequests(true);
  client->Send("V VFOB\n");
  ASSERT_TRUE(ServeUntil(
      server_, [&] { return server_.HasSet(); }, 500ms));
  server_.TakeRequests(false);
  // Refused once it has waited so long while the program takes none.
  clock_.now += kSetRefuseBound - 1ms;
  ServeOnce(server_);
  EXPECT_EQ(client->Read(), "");
  EXPECT_TRUE(server_.HasSet());
  clock_.now += 1ms;
  EXPECT_EQ(Reply(server_, *client), "RPRT -11\n");
  // A refused set is withdrawn as well, so the program cannot later send what the client was told
  // had failed.
  EXPECT_FALSE(server_.HasSet());
}

// Another client's set behind one still out waits for it, however long the
// radio takes to answer it; its own time to be taken starts then.
TEST_F(RigServerTest, ASetBehindAnotherStillOutIsNotRefusedMeanwhile) {
  // A reply bound of 5000ms keeps the first set from timing out when the clock moves by 1200ms
  // below.
  RigServer server{ListenAddress{"127.0.0.1", 0}, ServerOptions{.reply_bound = 5000ms}};
  server.Follow(&program_);
  program_.shared = &server;
  program_.answer_hook = &server;
  Hear(test::IfParts{});
  TcpClient first(server.Port()), second(server.Port());
  server.TakeRequests(true);
  first.Send("T 1\n");
  ASSERT_TRUE(ServeUntil(
      server, [&] { return server.HasSet(); }, 500ms));
  const std::string commands = server.TakeSet().commands;
  server.SetSent(program_.state.line.Record(commands, LineSource::ClientSet, clock_.Now()));
  second.Send("T 0\n");
  // The condition never holds; this simply serves for 100ms of real time so that the second
  // client's request is read.
  ServeUntil(
      server, [] { return false; }, 100ms);
  clock_.now += 1200ms;
  ServeOnce(server);
  EXPECT_EQ(second.Read(), "") << "not refused while the first is out";
  test::IfParts keyed;
  // The radio now reports that it is transmitting, which is what T 1 asked for.
  keyed.txrx = '1';
  Hear(keyed);
  program_.state.line.Answer(program_.state.radio.IfAnswer, clock_.Now());
  std::string reply;
  ServeUntil(server, [&] { return (reply += first.Read()).ends_with("\n"); });
  EXPECT_EQ(reply, "RPRT 0\n");
  // The second set is offered only now that the first is answered, and it is still whole after its
  // wait.
  ASSERT_TRUE(server.HasSet());
  EXPECT_EQ(server.TakeSet().commands, "rx;IF;");
  server.Follow(nullptr);
}

// A run that ends with a set out and its answer not come: the radio may or
// may not have carried it out.
TEST_F(RigServerTest, ASetOutWhenTheRunEndsIsLateNotDone) {
  auto client = Connect();
  server_.TakeRequests(true);
  client->Send("F 7074000\n");
  ASSERT_TRUE(ServeUntil(
      server_, [&] { return server_.HasSet(); }, 500ms));
  PutOnLine(server_.TakeSet().commands);
  ServeOnce(server_);
  EXPECT_EQ(client->Read(), "");
  // Ending the run settles the set at once, without the clock moving. The reply is the timeout,
  // not the refusal given to sets that were never sent.
  server_.Follow(nullptr);
  EXPECT_EQ(Reply(server_, *client), "RPRT -5\n");
}

TEST_F(RigServerTest, SetsAreRefusedAtOnceWhileTheProgramTakesNone) {
  auto client = Connect();
  // TakeRequests was not called, and a server starts out taking no sets. The get behind the
  // refusals is still answered, with the frequency unchanged.
  client->Send("F 7074000\nT 1\nf\n");
  EXPECT_EQ(Reply(server_, *client, 3), "RPRT -11\nRPRT -11\n14250000\n");
  EXPECT_FALSE(server_.HasSet());
}

// A request received is carried out, as if the client were still there.
TEST_F(RigServerTest, AClientThatLeavesWithASetWaitingIsDroppedOnceItIsDone) {
  auto client = Connect();
  server_.TakeRequests(true);
  client->Send("F 7074000\n");
  ASSERT_TRUE(ServeUntil(
      server_, [&] { return server_.HasSet(); }, 500ms));
  client.reset();
  ServeOnce(server_);
  // The connection is still counted although the client is gone, because its set has yet to be
  // carried out.
  EXPECT_EQ(server_.Clients(), 1);
  const std::string commands = server_.TakeSet().commands;
  EXPECT_EQ(commands, "FA00007074000;IF;");
  PutOnLine(commands);
  // The answer still carries the old frequency, and the client is let go all the same: the answer
  // to the set's own IF ends the wait.
  AnswerOnLine(test::IfParts{});
  EXPECT_TRUE(ServeUntil(server_, [&] { return server_.Clients() == 0; }));
}

TEST_F(RigServerTest, AClientThatSendsItsLastGetsItsReplies) {
  auto client = Connect();
  client->Send("f\nv\n");
  // Closes only the sending half. The server sees the end of input but must still write what it
  // owes before it drops the connection.
  client->ShutdownSending();
  EXPECT_EQ(Reply(server_, *client, 2), "14250000\nVFOA\n");
  EXPECT_TRUE(ServeUntil(server_, [&] { return server_.Clients() == 0; }));
}

TEST_F(RigServerTest, ALastRequestWithoutALineEndIsAnswered) {
  auto client = Connect();
  // The end of input stands in for the missing newline after v.
  client->Send("f\nv");
  client->ShutdownSending();
  EXPECT_EQ(Reply(server_, *client, 2), "14250000\nVFOA\n");
  EXPECT_TRUE(ServeUntil(server_, [&] { return server_.Clients() == 0; }));
}

TEST_F(RigServerTest, AReadOnlyServerAnswersGetsAndRefusesEverySet) {
  RigServer listener{ListenAddress{"127.0.0.1", 0}, ServerOptions{.read_only = true}};
  listener.Follow(&program_);
  program_.answer_hook = &listener;
  Hear(test::IfParts{});
  TcpClient client(listener.Port());
  // Requests are let in on purpose, to show that read-only wins over it. Nothing is queued, so the
  // program is never offered a set.
  listener.TakeRequests(true);
  client.Send("F 7074000\nT 1\nV VFOB\nf\n+S 1 VFOB\n");
  // In the long form even a refused set is first echoed with its arguments, then given its result
  // line.
  EXPECT_EQ(Reply(listener, client, 6),
            "RPRT -11\nRPRT -11\nRPRT -11\n14250000\nset_split_vfo: 1 VFOB\nRPRT -11\n");
  EXPECT_FALSE(listener.HasSet());
  listener.Follow(nullptr);
}

TEST_F(RigServerTest, AResetRefusesTheSetsNotSent) {
  auto client = Connect();
  server_.TakeRequests(true);
  client->Send("M USB 0\n");
  ASSERT_TRUE(ServeUntil(
      server_, [&] { return server_.HasSet(); }, 500ms));
  Program next{io_, ProgramState{}};
  // Following another program drops the waiting set, as it was meant for the earlier run. It never
  // went out, so the client gets a plain refusal, not a timeout.
  server_.Follow(&next);
  EXPECT_FALSE(server_.HasSet());
  EXPECT_EQ(Reply(server_, *client), "RPRT -11\n");
}

TEST_F(RigServerTest, BetweenRunsNothingIsKnown) {
  auto client = Connect();
  server_.Follow(nullptr);
  client->Send("f\n\\chk_vfo\n");
  // Without a program there is no frequency to give, but the reply to chk_vfo does not depend on
  // the radio.
  EXPECT_EQ(Reply(server_, *client, 2), "RPRT -11\n0\n");
}

TEST_F(RigServerTest, QuitIsAnsweredThenTheConnectionCloses) {
  auto client = Connect();
  // The get after the quit is never answered; the only reply is the quit's own.
  client->Send("q\nf\n");
  EXPECT_EQ(Reply(server_, *client), "RPRT 0\n");
  EXPECT_TRUE(ServeUntil(server_, [&] { return client->Closed(); }));
  EXPECT_EQ(server_.Clients(), 0);
}

// The wait only serves the sockets; the count is drawn by whoever takes it
// (every key wait's reception check), and a change not taken yet wakes the
// wait.
TEST_F(RigServerTest, ACountNotShownYetWakesTheWaitThatTakesSets) {
  ServeOnce(server_);
  // A count of zero that was never taken is news too, so a fresh server has a request before any
  // client connects.
  EXPECT_TRUE(server_.HasRequest()) << "nothing shown yet";
  EXPECT_EQ(server_.TakeClientCount(), 0);
  EXPECT_FALSE(server_.HasRequest());
  auto first = Connect();
  auto second = Connect();
  EXPECT_TRUE(server_.HasRequest());
  // HasRequest covers both a set and an untaken count; HasSet tells the two apart.
  EXPECT_FALSE(server_.HasSet());
  EXPECT_EQ(server_.TakeClientCount(), 2);
  EXPECT_FALSE(server_.HasRequest());
  first.reset();
  ServeUntil(server_, [&] { return server_.Clients() == 1; });
  EXPECT_TRUE(server_.HasRequest());
  EXPECT_EQ(server_.TakeClientCount(), 1);
}

TEST_F(RigServerTest, TheWaitDrawsNothing) {
  DrawMainFrame(s_.screen, 1);
  auto client = Connect();
  ServeOnce(server_);
  // These five cells are where the count would stand on the title bar; a connected and served
  // client leaves them blank.
  EXPECT_EQ(s_.Text(12, 76, 5), "     ");
}

TEST(ClientCount, OnTheTitleBarOnlyAndTheDialogsCursorAndColoursStay) {
  test::Scenario s;
  DrawMainFrame(s.screen, 1);
  // Cursor and colours as an open dialog might have them; they must read the same after the count
  // is drawn elsewhere in other colours.
  s.screen.Locate(13, 37);
  s.screen.Color(15, 3);
  ShowClientCount(s.screen, 2);
  EXPECT_EQ(s.Text(12, 76, 5), "NET 2");
  EXPECT_EQ(s.At(12, 76).fg, 15);
  EXPECT_EQ(s.At(12, 80).bg, 1);
  EXPECT_EQ(s.screen.CursorRow(), 13);
  EXPECT_EQ(s.screen.CursorCol(), 37);
  EXPECT_EQ(s.screen.Fg(), 15);
  EXPECT_EQ(s.screen.Bg(), 3);
  ShowClientCount(s.screen, 1);
  EXPECT_EQ(s.Text(12, 76, 5), "NET 1");
  // A full-screen view keeps its picture.
  s.screen.Color(7, 0);
  // Clearing removes the title bar, and without it the count must not be drawn over whatever the
  // screen now shows.
  s.screen.Cls();
  ShowClientCount(s.screen, 1);
  EXPECT_EQ(s.Text(12, 76, 5), "     ");
}

TEST(RigServerAddress, APortInUseIsAFailureToListen) {
  // Has to stay alive through the next line, since its open socket is what keeps the port taken.
  RigServer first(ListenAddress{"127.0.0.1", 0});
  EXPECT_THROW(RigServer(ListenAddress{"127.0.0.1", first.Port()}), std::runtime_error);
}

}  // namespace
}  // namespace halverin
