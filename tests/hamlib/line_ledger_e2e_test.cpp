// SPDX-License-Identifier: GPL-3.0-or-later
// A client's set is answered only once the radio has answered the set's own
// request: whatever the keys, the status poll or the radio's own reports put
// on the line meanwhile, a get after it reads what was set, and the radio
// ends where the last command on the line put it. Checked on what the radio
// received and where it stands, not only on the replies.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hamlib/hamlib_client.h"
#include "hamlib/raw_connection.h"

namespace halverin::e2e {
namespace {

const std::string kUp = "\x1b[A";

// The frequency the radio's last command for that VFO ("FA" or "FB") set.
std::string LastFrequency(const std::string& log, const std::string& letters) {
  std::string last;
  for (const std::string& line : LogLines(log))
    if (line.size() == 13 && line.starts_with(letters)) last = line.substr(2);
  return last;
}

// The last receive function the radio was told ("FR0", "FR1", "FR2").
std::string LastReceiveFunction(const std::string& log) {
  std::string last;
  for (const std::string& line : LogLines(log))
    if (line.size() == 3 && line.starts_with("FR")) last = line;
  return last;
}

class LineLedgerClients : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.Live()) << run_.terminal().Screen(); }
  SharedRadioRun run_;
};

// The frequencies the radio was told for VFO A, in order.
std::vector<long> FrequenciesOfA(const std::string& log) {
  std::vector<long> hz;
  for (const std::string& line : LogLines(log))
    if (line.size() == 13 && line.starts_with("FA")) hz.push_back(std::stol(line.substr(2)));
  return hz;
}

// The sets of one or more clients beside the keys, on a radio answering at
// once (at the line's pace) and on one that takes its time, as a real one
// may take over a second: the parameter is the radio's reply time in ms.
class SetsBesideKeys : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.Live()) << run_.terminal().Screen();
    // The start-up's reads are answered by then.
    run_.terminal().Pump(2 * Reply());
  }
  static std::vector<std::string> SimulatorOptions() {
    if (GetParam() == 0) return {"--pace"};
    return {"--pace", "--reply-delay", std::to_string(GetParam())};
  }
  static std::chrono::milliseconds Reply() { return std::chrono::milliseconds(GetParam()); }
  static bool Slow() { return GetParam() > 0; }
  // What a client's calls may take: `sets` sets, each its reply time.
  static std::chrono::milliseconds Within(int sets) { return 20s + sets * (Reply() + 500ms); }

  void TheRadioIsNeverLeftTransmitting();
  void TwoSetsInOneWriteAreEachCarriedOut();
  void AGetRightAfterASetReadsWhatWasSet();
  void ASetGoesToTheVfoTheClientChoseUnderAHeldKey();
  void AKeyNeverUndoesAClientsSet();

  SharedRadioRun run_{{}, SimulatorOptions()};
};

// A mode set's status poll is still being answered when the transmitter is
// keyed: the poll's report, asked before "tx;", must not settle it, nor make
// the unkeying find the radio receiving already.
void SetsBesideKeys::TheRadioIsNeverLeftTransmitting() {
  HamlibClient client(run_.port());
  ASSERT_TRUE(run_.Beside([&] { ASSERT_EQ(client.Open(), RIG_OK); }, Within(1)));
  const struct {
    rmode_t mode;
    pbwidth_t width;
    bool when_slow;  // also on a slow radio, where each round takes seconds
  } modes[] = {{RIG_MODE_USB, RIG_PASSBAND_NORMAL, true},
               {RIG_MODE_USB, RIG_PASSBAND_NOCHANGE, false},
               {RIG_MODE_CW, RIG_PASSBAND_NORMAL, true},
               {RIG_MODE_USB, RIG_PASSBAND_NORMAL, false}};
  for (const auto& m : modes) {
    if (Slow() && !m.when_slow) continue;
    SCOPED_TRACE(rig_strrmode(m.mode));
    const std::size_t before = run_.simulator().Log().size();
    ptt_t keyed = RIG_PTT_OFF, unkeyed = RIG_PTT_ON;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    ASSERT_TRUE(run_.Beside(
        [&] {
          RIG* rig = client.rig();
          EXPECT_EQ(rig_set_mode(rig, RIG_VFO_CURR, m.mode, m.width), RIG_OK);
          EXPECT_EQ(rig_set_ptt(rig, RIG_VFO_CURR, RIG_PTT_ON), RIG_OK);
          EXPECT_EQ(rig_get_ptt(rig, RIG_VFO_CURR, &keyed), RIG_OK);
          EXPECT_EQ(rig_set_ptt(rig, RIG_VFO_CURR, RIG_PTT_OFF), RIG_OK);
          EXPECT_EQ(rig_get_ptt(rig, RIG_VFO_CURR, &unkeyed), RIG_OK);
          EXPECT_EQ(rig_get_mode(rig, RIG_VFO_CURR, &mode, &width), RIG_OK);
        },
        Within(3)));
    run_.terminal().Pump(200ms + Reply());
    const std::string log = run_.LogSince(before);
    EXPECT_EQ(keyed, RIG_PTT_ON);
    EXPECT_EQ(unkeyed, RIG_PTT_OFF);
    EXPECT_EQ(mode, m.mode);
    EXPECT_EQ(CountCommands(log, "TX"), 1) << log;
    EXPECT_GE(CountCommands(log, "RX"), 1) << log;
    EXPECT_FALSE(LeftTransmitting(log)) << log;
  }
}

// Two sets in one write on one connection: each is taken in its turn, and
// the second is weighed against what the first did.
void SetsBesideKeys::TwoSetsInOneWriteAreEachCarriedOut() {
  for (int round = 0; round < (Slow() ? 2 : 3); ++round) {
    SCOPED_TRACE(round);
    RawConnection client(run_.port());
    ASSERT_TRUE(client.Connected());
    const std::size_t before = run_.simulator().Log().size();
    ASSERT_TRUE(client.Send("T 1\nT 0\nt\n"));
    std::string replies;
    ASSERT_TRUE(run_.Beside([&] { replies = client.ReadLines(3, 5s + 2 * Reply()); }, Within(2)));
    EXPECT_EQ(replies, "RPRT 0\nRPRT 0\n0\n");
    run_.terminal().Pump(200ms + Reply());
    const std::string log = run_.LogSince(before);
    EXPECT_EQ(CountCommands(log, "TX"), 1) << log;
    EXPECT_EQ(CountCommands(log, "RX"), 1) << log;
    EXPECT_FALSE(LeftTransmitting(log)) << log;
  }
}

// A key's status poll is on the line when the set comes: the poll's report
// tells the old frequency, and only the set's own tells the new one.
void SetsBesideKeys::AGetRightAfterASetReadsWhatWasSet() {
  HamlibClient client(run_.port());
  ASSERT_TRUE(run_.Beside([&] { ASSERT_EQ(client.Open(), RIG_OK); }, Within(1)));
  TerminalSession& t = run_.terminal();
  for (int round = 0; round < (Slow() ? 3 : 8); ++round) {
    SCOPED_TRACE(round);
    const freq_t wanted = 7074000 + 1000 * round;
    t.Send(kUp);
    t.Pump(30ms);
    freq_t got = 0;
    const std::size_t before = run_.simulator().Log().size();
    ASSERT_TRUE(run_.Beside(
        [&] {
          EXPECT_EQ(rig_set_freq(client.rig(), RIG_VFO_CURR, wanted), RIG_OK);
          EXPECT_EQ(rig_get_freq(client.rig(), RIG_VFO_CURR, &got), RIG_OK);
        },
        Within(2)));
    EXPECT_EQ(got, wanted);
    const std::string log = run_.LogSince(before);
    EXPECT_EQ(LastFrequency(log, "FA"), Field(wanted)) << log;
    t.Pump(300ms + 2 * Reply());
  }
}

// The client's chosen VFO holds for its frequency, and its way back to VFO A
// reaches the radio, while a tuning key's commands and polls are on the line.
void SetsBesideKeys::ASetGoesToTheVfoTheClientChoseUnderAHeldKey() {
  HamlibClient client(run_.port());
  ASSERT_TRUE(run_.Beside([&] { ASSERT_EQ(client.Open(), RIG_OK); }, Within(1)));
  TerminalSession& t = run_.terminal();
  for (int round = 0; round < (Slow() ? 2 : 4); ++round) {
    SCOPED_TRACE(round);
    const freq_t wanted = 7040000 + 1000 * round;
    const std::size_t before = run_.simulator().Log().size();
    std::atomic<bool> done{false};
    std::thread sets([&] {
      RIG* rig = client.rig();
      EXPECT_EQ(rig_set_vfo(rig, RIG_VFO_B), RIG_OK);
      EXPECT_EQ(rig_set_freq(rig, RIG_VFO_CURR, wanted), RIG_OK);
      EXPECT_EQ(rig_set_vfo(rig, RIG_VFO_A), RIG_OK);
      done = true;
    });
    const auto end = std::chrono::steady_clock::now() + Within(3);
    while (!done && std::chrono::steady_clock::now() < end) {
      t.Send(kUp);
      t.Pump(50ms);
    }
    while (!done) t.Pump(10ms);
    sets.join();
    t.Pump(600ms + 2 * Reply());
    const std::string log = run_.LogSince(before);
    const std::vector<std::string> lines = LogLines(log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FB" + Field(wanted)), lines.end()) << log;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "FA" + Field(wanted)), lines.end()) << log;
    EXPECT_EQ(LastReceiveFunction(log), "FR0") << log;
    vfo_t vfo = RIG_VFO_NONE;
    ASSERT_TRUE(run_.Beside([&] { EXPECT_EQ(rig_get_vfo(client.rig(), &vfo), RIG_OK); }));
    EXPECT_EQ(vfo, RIG_VFO_A);
  }
}

// A held Up with a client's frequency in the middle: the presses after it
// step on from the client's frequency, never from the one before it, and the
// radio ends where the last of them put it.
void SetsBesideKeys::AKeyNeverUndoesAClientsSet() {
  HamlibClient client(run_.port());
  ASSERT_TRUE(run_.Beside([&] { ASSERT_EQ(client.Open(), RIG_OK); }, Within(1)));
  TerminalSession& t = run_.terminal();
  const std::vector<std::chrono::milliseconds> rates =
      Slow() ? std::vector{100ms} : std::vector{100ms, 40ms};
  for (const auto press : rates) {
    SCOPED_TRACE(press.count());
    const long wanted = press == 100ms ? 7074000 : 3573000;
    const std::size_t before = run_.simulator().Log().size();
    std::atomic<bool> go{false}, done{false};
    std::thread sets([&] {
      while (!go) std::this_thread::sleep_for(5ms);
      EXPECT_EQ(rig_set_freq(client.rig(), RIG_VFO_CURR, wanted), RIG_OK);
      done = true;
    });
    int presses_after = 0;
    for (int i = 0; i < 40; ++i) {
      if (i == 15) go = true;
      presses_after += done;
      t.Send(kUp);
      t.Pump(press);
    }
    while (!done) t.Pump(10ms);
    sets.join();
    t.Pump(1500ms + 2 * Reply());
    const std::vector<long> told = FrequenciesOfA(run_.LogSince(before));
    const auto set = std::find(told.begin(), told.end(), wanted);
    ASSERT_NE(set, told.end()) << run_.LogSince(before);
    // 10 Hz a press, and no press lost.
    for (auto hz = set + 1; hz != told.end(); ++hz) {
      EXPECT_GT(*hz, *(hz - 1)) << run_.LogSince(before);
      EXPECT_LE(*hz, wanted + 10 * 40) << run_.LogSince(before);
    }
    EXPECT_GE(told.back(), wanted + 10 * presses_after) << run_.LogSince(before);
    freq_t got = 0;
    ASSERT_TRUE(
        run_.Beside([&] { EXPECT_EQ(rig_get_freq(client.rig(), RIG_VFO_CURR, &got), RIG_OK); }));
    EXPECT_EQ(static_cast<long>(got), told.back());
  }
}

TEST_P(SetsBesideKeys, TheRadioIsNeverLeftTransmitting) { TheRadioIsNeverLeftTransmitting(); }
TEST_P(SetsBesideKeys, TwoSetsInOneWriteAreEachCarriedOut) { TwoSetsInOneWriteAreEachCarriedOut(); }
TEST_P(SetsBesideKeys, AGetRightAfterASetReadsWhatWasSet) { AGetRightAfterASetReadsWhatWasSet(); }
TEST_P(SetsBesideKeys, ASetGoesToTheVfoTheClientChoseUnderAHeldKey) {
  ASetGoesToTheVfoTheClientChoseUnderAHeldKey();
}
TEST_P(SetsBesideKeys, AKeyNeverUndoesAClientsSet) { AKeyNeverUndoesAClientsSet(); }

std::string ReplyTimeName(const testing::TestParamInfo<int>& param_info) {
  return param_info.param == 0 ? std::string("AtOnce")
                               : "ReplyIn" + std::to_string(param_info.param) + "ms";
}

INSTANTIATE_TEST_SUITE_P(ReplyTimes, SetsBesideKeys, testing::Values(0, 1200), ReplyTimeName);

// A radio answering after 3 s: a set's own report comes 3 s after it is
// taken, the second of two pipelined sets 6 s after its request, a set
// behind a key's pass waits for that pass's 3 s first; the cases where the
// bounds of these waits show.
class SetsBesideKeysOnAVerySlowRadio : public SetsBesideKeys {};

TEST_P(SetsBesideKeysOnAVerySlowRadio, TheRadioIsNeverLeftTransmitting) {
  TheRadioIsNeverLeftTransmitting();
}
TEST_P(SetsBesideKeysOnAVerySlowRadio, TwoSetsInOneWriteAreEachCarriedOut) {
  TwoSetsInOneWriteAreEachCarriedOut();
}
TEST_P(SetsBesideKeysOnAVerySlowRadio, AKeyNeverUndoesAClientsSet) { AKeyNeverUndoesAClientsSet(); }

INSTANTIATE_TEST_SUITE_P(ReplyTimes, SetsBesideKeysOnAVerySlowRadio, testing::Values(3000),
                         ReplyTimeName);

// Right after the start the clients read what the display shows: the
// passband from the start-up's filters, the other VFO read once.
TEST_F(LineLedgerClients, WhatTheClientsReadRightAfterTheStart) {
  HamlibClient client(run_.port());
  const std::size_t before = run_.simulator().Log().size();
  rmode_t mode = RIG_MODE_NONE;
  pbwidth_t width = 0;
  freq_t tx = 0, tx_again = 0;
  ASSERT_TRUE(run_.Beside([&] {
    ASSERT_EQ(client.Open(), RIG_OK);
    EXPECT_EQ(rig_get_mode(client.rig(), RIG_VFO_CURR, &mode, &width), RIG_OK);
    EXPECT_EQ(rig_get_split_freq(client.rig(), RIG_VFO_CURR, &tx), RIG_OK);
    EXPECT_EQ(rig_get_split_freq(client.rig(), RIG_VFO_CURR, &tx_again), RIG_OK);
  }));
  EXPECT_EQ(mode, RIG_MODE_USB);
  EXPECT_EQ(width, 2700);
  EXPECT_GT(tx, 0);
  EXPECT_EQ(tx_again, tx);
  EXPECT_EQ(CountCommands(run_.LogSince(before), "FB"), 1) << run_.LogSince(before);
}

// Up at 25 presses a second while a client sets the mode every 0.1 s: every
// press is a step.
// (The client library leaves out a mode the radio has already: the requests
// go as they are.)
TEST_F(LineLedgerClients, NoPressIsLostWhileAClientSetsOften) {
  RawConnection client(run_.port());
  ASSERT_TRUE(client.Connected());
  TerminalSession& t = run_.terminal();
  t.Pump(500ms);
  const std::size_t before = run_.simulator().Log().size();
  std::atomic<bool> stop{false};
  std::atomic<int> granted{0};
  std::thread sets([&] {
    while (!stop && client.Send("M USB 0\n")) {
      granted += client.ReadLines(1, 3s) == "RPRT 0\n";
      std::this_thread::sleep_for(100ms);
    }
  });
  constexpr int kPresses = 250;
  for (int i = 0; i < kPresses; ++i) {
    t.Send(kUp);
    t.Pump(40ms);
  }
  t.Pump(1500ms);
  stop = true;
  while (granted == 0) t.Pump(10ms);
  sets.join();
  t.Pump(500ms);
  const std::vector<long> told = FrequenciesOfA(run_.LogSince(before));
  ASSERT_FALSE(told.empty());
  // A press that lands in the instant between a pass taking its key and its
  // send was typed before that send and is thrown away as the keys' rule
  // says; a loaded machine widens that instant to a few of 250.
  EXPECT_LE(told.back(), 14195000 + 10 * kPresses) << run_.LogSince(before);
  EXPECT_GE(told.back(), 14195000 + 10 * (kPresses - 5)) << run_.LogSince(before);
  EXPECT_GT(granted, 5);
}

// A radio that answers late and then stalls in the middle of a poll's
// answers, beyond what the wait allows: the poll is given up, a client keys
// the transmitter, and when the radio goes on, the rest of the poll's
// answers come first. Their report, asked before "tx;", must not settle the
// keying, nor make the unkeying that follows find the radio receiving.
TEST(LineLedgerOnAStallingRadio, ASetIsSettledByItsOwnReportNotTheStalledPolls) {
  constexpr auto kReply = 1200ms;
  SharedRadioRun run({}, {"--pace", "--reply-delay", std::to_string(kReply.count())});
  ASSERT_TRUE(run.Live()) << run.terminal().Screen();
  TerminalSession& t = run.terminal();
  t.Pump(2 * kReply);
  // The stop lands between two answers in most rounds, as it must to show
  // anything: an answer cut off by it is dropped.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::size_t before = run.simulator().Log().size();
    t.Send(kUp);
    // The radio has the key's pass when its log shows the poll's report read.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (CountCommands(run.LogSince(before), "IF") < 2 &&
           std::chrono::steady_clock::now() < deadline)
      t.Pump(2ms);
    ASSERT_EQ(CountCommands(run.LogSince(before), "IF"), 2) << run.LogSince(before);
    const auto read = std::chrono::steady_clock::now();
    // Its answers come after the reply time, 230 ms of them at the line's
    // pace; stopped after the key's report, before the poll's.
    t.Pump(std::chrono::duration_cast<std::chrono::milliseconds>(read + kReply + 80ms -
                                                                 std::chrono::steady_clock::now()));
    kill(run.simulator().pid(), SIGSTOP);
    // Going on again also when a check ends the round early.
    struct GoesOn {
      pid_t pid;
      ~GoesOn() { kill(pid, SIGCONT); }
    } goes_on{run.simulator().pid()};
    // The wait for the rest gives up a second after it was due.
    t.Pump(1500ms);
    RawConnection client(run.port());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send("T 1\n"));
    t.Pump(1000ms);
    kill(run.simulator().pid(), SIGCONT);
    // Each request once the one before it is answered.
    std::string replies;
    ASSERT_TRUE(run.Beside([&] {
      replies = client.ReadLines(1, 10s);
      for (const char* request : {"T 0\n", "t\n"})
        if (client.Send(request)) replies += client.ReadLines(1, 10s);
    }));
    EXPECT_EQ(replies, "RPRT 0\nRPRT 0\n0\n");
    t.Pump(kReply + 500ms);
    const std::string log = run.LogSince(before);
    EXPECT_EQ(CountCommands(log, "TX"), 1) << log;
    EXPECT_EQ(CountCommands(log, "RX"), 1) << log;
    EXPECT_FALSE(LeftTransmitting(log)) << log;
  }
}

// The operator turns the radio's dial: its reports come unasked, and none
// of them settles a set.
class LineLedgerWithOperator : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.Live()) << run_.terminal().Screen(); }
  SharedRadioRun run_{{}, {"--pace", "--operator", "0.1"}};
};

TEST_F(LineLedgerWithOperator, AGetRightAfterASetReadsWhatWasSet) {
  HamlibClient client(run_.port());
  ASSERT_TRUE(run_.Beside([&] { ASSERT_EQ(client.Open(), RIG_OK); }));
  int right = 0;
  std::string wrong;
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    const freq_t wanted = 7074000 + 10000 * round;
    freq_t got = 0;
    ASSERT_TRUE(run_.Beside([&] {
      EXPECT_EQ(rig_set_freq(client.rig(), RIG_VFO_CURR, wanted), RIG_OK);
      EXPECT_EQ(rig_get_freq(client.rig(), RIG_VFO_CURR, &got), RIG_OK);
    }));
    // The dial may have moved since the set's report, by up to 500 Hz a
    // turn every 0.1 s; a report from before the set is 10 kHz away.
    const bool near = got != 0 && std::labs(static_cast<long>(got - wanted)) <= 2500;
    right += near;
    if (!near)
      wrong += std::to_string(static_cast<long>(got)) + " for " +
               std::to_string(static_cast<long>(wanted)) + "\n";
    run_.terminal().Pump(150ms);
  }
  EXPECT_EQ(right, kRounds) << wrong;
}

}  // namespace
}  // namespace halverin::e2e
