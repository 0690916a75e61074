// SPDX-License-Identifier: GPL-3.0-or-later
// The server used as a station uses it: a digital-mode program polling and
// keying, a tracking program setting the frequency beside a logger, the
// operator's keys and dial, and the ends (a client gone mid-set, the radio
// gone mid-set, the program quitting while a client waits). Every RPRT 0 and
// every get is held against what the radio received.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "hamlib/hamlib_client.h"
#include "hamlib/raw_connection.h"

namespace halverin::e2e {
namespace {

const std::string kUp = "\x1b[A";

std::string LastOf(const std::string& log, const std::string& letters, std::size_t size) {
  std::string last;
  for (const std::string& line : LogLines(log))
    if (line.size() == size && line.starts_with(letters)) last = line;
  return last;
}

// Whether the radio received the command (either case).
bool Received(const std::string& log, const std::string& command) {
  const std::vector<std::string> lines = LogLines(log);
  return std::find(lines.begin(), lines.end(), command) != lines.end();
}

// The program with --rigctld on the simulator, the start-up's reads answered.
class Station : public ::testing::Test {
 protected:
  explicit Station(const std::vector<std::string>& simulator_options, bool uart_queue = false)
      : run_({}, simulator_options, uart_queue) {}
  void SetUp() override {
    ASSERT_TRUE(run_.Live()) << run_.terminal().Screen();
    run_.terminal().Pump(2500ms);
  }
  SharedRadioRun run_;
};

// The operator turns the dial every 0.1 s: its reports fill most of the
// radio's answer line, and the answers to what was sent queue up behind them.
class StationWithOperator : public Station {
 protected:
  explicit StationWithOperator(bool uart_queue = false)
      : Station({"--pace", "--operator", "0.1"}, uart_queue) {}
  void DigitalModeCycle(bool every_set_done, int rounds = 3);
};

// The same on a real UART's output queue.
class StationWithOperatorOnAUart : public StationWithOperator {
 protected:
  StationWithOperatorOnAUart() : StationWithOperator(true) {}
};

TEST_F(StationWithOperatorOnAUart, DigitalModeCycle) { DigitalModeCycle(false, 2); }

class StationOnASlowRadio : public Station {
 protected:
  StationOnASlowRadio() : Station({"--pace", "--reply-delay", "1200"}) {}
};

class StationOnAPacedLine : public Station {
 protected:
  StationOnAPacedLine() : Station({"--pace"}) {}
};

// Split as a digital-mode program sets it: transmit on VFO B at its own
// frequency, then back; each get right after its set reads what was set.
TEST_F(StationWithOperator, SplitIsReadAsSetRightAfterIt) {
  RawConnection c(run_.port());
  ASSERT_TRUE(c.Connected());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const long tx = 7076000 + 1000 * round;
    std::size_t before = run_.simulator().Log().size();
    std::string on, freq, split, tx_freq;
    ASSERT_TRUE(run_.Beside(
        [&] {
          on = c.Ask("S 1 VFOB");
          freq = c.Ask("I " + std::to_string(tx));
          split = c.Ask("s", 2);
          tx_freq = c.Ask("i");
        },
        30s));
    std::string log = run_.LogSince(before);
    EXPECT_EQ(on, "RPRT 0\n") << log;
    EXPECT_EQ(freq, "RPRT 0\n") << log;
    EXPECT_EQ(split, "1\nVFOB\n") << log;
    EXPECT_EQ(tx_freq, std::to_string(tx) + "\n") << log;
    EXPECT_EQ(LastOf(log, "FT", 3), "FT1") << log;
    EXPECT_EQ(LastOf(log, "FB", 13), "FB" + Field(tx)) << log;
    before = run_.simulator().Log().size();
    std::string off, split_off;
    ASSERT_TRUE(run_.Beside(
        [&] {
          off = c.Ask("S 0 VFOA");
          split_off = c.Ask("s", 2);
        },
        30s));
    log = run_.LogSince(before);
    EXPECT_EQ(off, "RPRT 0\n") << log;
    EXPECT_EQ(split_off, "0\nVFOA\n") << log;
    EXPECT_EQ(LastOf(log, "FT", 3), "FT0") << log;
  }
}

// A digital-mode program: one connection polls f, m, t and s every 150 ms,
// another sets the frequency and mode and keys for a transmit period, while
// the operator presses Up. Every RPRT 0 is on the radio, a get after it
// reads it, and the radio ends receiving. `every_set_done`: also that no set
// the radio carried out is answered with an error.
void StationWithOperator::DigitalModeCycle(bool every_set_done, int rounds) {
  RawConnection poller(run_.port()), keyer(run_.port());
  ASSERT_TRUE(poller.Connected());
  ASSERT_TRUE(keyer.Connected());
  std::atomic<bool> stop{false};
  std::atomic<int> refused_gets{0};
  std::thread polls([&] {
    while (!stop) {
      for (const auto& [get, lines] : {std::pair{"f", 1}, {"m", 2}, {"t", 1}, {"s", 2}})
        refused_gets += poller.Ask(get, lines).find("RPRT") != std::string::npos;
      std::this_thread::sleep_for(150ms);
    }
  });
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    const long hz = 14074000 + 1000 * round;
    const std::size_t before = run_.simulator().Log().size();
    std::string freq, mode, key, keyed, unkey, unkeyed;
    std::atomic<bool> done{false};
    std::thread sets([&] {
      freq = keyer.Ask("F " + std::to_string(hz));
      mode = keyer.Ask("M PKTUSB 0");
      key = keyer.Ask("T 1");
      keyed = keyer.Ask("t");
      std::this_thread::sleep_for(400ms);
      unkey = keyer.Ask("T 0");
      unkeyed = keyer.Ask("t");
      done = true;
    });
    for (int tick = 0; !done; ++tick) {
      if (tick % 8 == 0 && tick < 30) run_.terminal().Send(kUp);
      run_.terminal().Pump(25ms);
    }
    sets.join();
    run_.terminal().Pump(600ms);
    const std::string log = run_.LogSince(before);
    if (freq == "RPRT 0\n") {
      EXPECT_TRUE(Received(log, "FA" + Field(hz))) << log;
    }
    if (mode == "RPRT 0\n") {
      EXPECT_TRUE(Received(log, "MD2")) << log;
    }
    if (key == "RPRT 0\n") {
      EXPECT_TRUE(Received(log, "TX")) << log;
      EXPECT_EQ(keyed, "1\n") << log;
    }
    EXPECT_EQ(unkey, "RPRT 0\n") << log;
    EXPECT_EQ(unkeyed, "0\n") << log;
    EXPECT_FALSE(LeftTransmitting(log)) << log;
    if (every_set_done) {
      EXPECT_EQ(freq, "RPRT 0\n") << log;
      EXPECT_EQ(mode, "RPRT 0\n") << log;
      EXPECT_EQ(key, "RPRT 0\n") << log;
    }
  }
  stop = true;
  run_.Beside([&] { polls.join(); });
  EXPECT_EQ(refused_gets, 0);
}

TEST_F(StationWithOperator, DigitalModeCycle) { DigitalModeCycle(false); }

// On a line this busy a poll's answers can come more than the poll's bound
// late; the set behind the poll outlasts that wait, and its own report, when
// it comes, answers it: every set the radio carried out is answered RPRT 0.
TEST_F(StationWithOperator, DigitalModeCycleEverySetDone) { DigitalModeCycle(true); }

// The radio goes away mid-set: no RPRT 0 for what it never answered.
TEST_F(StationOnAPacedLine, CablePulledMidSet) {
  RawConnection c(run_.port());
  ASSERT_TRUE(c.Connected());
  ASSERT_TRUE(c.Send("T 1\n"));
  ASSERT_TRUE(run_.simulator().WaitForLog("tx", 2s));
  kill(run_.simulator().pid(), SIGKILL);
  run_.simulator().Kill();
  std::string key, freq;
  ASSERT_TRUE(run_.Beside(
      [&] {
        key = c.ReadLines(1, 12s);
        freq = c.Ask("F 7001000", 1, 12s);
      },
      30s));
  EXPECT_TRUE(key.starts_with("RPRT -")) << key;
  EXPECT_TRUE(freq.starts_with("RPRT -")) << freq;
}

// A client gone in the middle of its sets (the radio may already transmit
// for it): the next client's sets are each taken and reach the radio, the
// unkeying first, however long the gone client's last set takes.
TEST_F(StationOnASlowRadio, ClientGoneMidSet) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    {
      RawConnection gone(run_.port());
      ASSERT_TRUE(gone.Connected());
      ASSERT_TRUE(gone.Send("T 1\nF 7010000\n"));
      run_.terminal().Pump(std::chrono::milliseconds(50 * round));
    }
    RawConnection next(run_.port());
    std::string unkey, unkeyed, freq, freq_read;
    ASSERT_TRUE(run_.Beside(
        [&] {
          unkey = next.Ask("T 0");
          unkeyed = next.Ask("t");
          freq = next.Ask("F 7020000");
          freq_read = next.Ask("f");
        },
        30s));
    run_.terminal().Pump(500ms);
    const std::string log = run_.simulator().Log();
    EXPECT_EQ(unkey, "RPRT 0\n") << log;
    EXPECT_EQ(unkeyed, "0\n") << log;
    EXPECT_EQ(freq, "RPRT 0\n") << log;
    EXPECT_EQ(freq_read, "7020000\n") << log;
    EXPECT_FALSE(LeftTransmitting(log)) << log;
    EXPECT_EQ(LastOf(log, "FA", 13), "FA" + Field(7020000)) << log;
  }
}

// The program quits while a client waits for its set: the radio's answer
// has not come, so the set is not known done.
TEST(StationEnd, QuitWhileAClientWaits) {
  SharedRadioRun run({}, {"--pace", "--reply-delay", "3000"});
  ASSERT_TRUE(run.Live());
  run.terminal().Pump(7000ms);
  RawConnection c(run.port());
  ASSERT_TRUE(c.Send("F 7030000\n"));
  ASSERT_TRUE(run.simulator().WaitForLog("FA00007030000", 2s));
  const auto sent = std::chrono::steady_clock::now();
  run.terminal().Send("q");
  std::string reply;
  std::thread read([&] { reply = c.ReadLines(1, 8s); });
  ASSERT_TRUE(run.terminal().WaitForExit(8s));
  const auto ended = std::chrono::steady_clock::now();
  read.join();
  ASSERT_LT(ended - sent, 2500ms) << "the radio's answer may have come";
  EXPECT_TRUE(reply.starts_with("RPRT -")) << reply;
}

}  // namespace
}  // namespace halverin::e2e
