// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib's client library against the real program on the simulator at the
// radio's real line rate, doing what the programs that share the radio do:
// what they are told, and what the radio received meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "hamlib/hamlib_client.h"

namespace halverin::e2e {
namespace {

const std::string kF1 = "\x1bOP";  // the receive-source dialog
const std::string kF2 = "\x1bOQ";  // the transmit-source dialog
const std::string kF4 = "\x1bOS";  // the mode dialog
const std::string kUp = "\x1b[A";

// A dialog answered from the keys once its question is on the prompt row
// (the source and mode dialogs throw away keys typed before it).
bool Choose(TerminalSession& t, const std::string& key, const std::string& answer) {
  t.Send(key);
  for (int i = 0; i < 250 && t.Row(13).find('?') == std::string::npos; ++i) t.Pump(20ms);
  if (t.Row(13).find('?') == std::string::npos) return false;
  t.Send(answer);
  t.Pump(600ms);
  return true;
}

// Split on with the keys: transmit on VFO B while receiving on VFO A.
bool SplitOnFromTheKeys(SharedRadioRun& run) {
  TerminalSession& t = run.terminal();
  return Choose(t, kF2, "2") && run.simulator().WaitForLog("ft1") && t.WaitForScreenText("SPLIT");
}

class HamlibClients : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.Live()) << run_.terminal().Screen(); }
  SharedRadioRun run_;
};

TEST_F(HamlibClients, OpeningWhileSplitAndKeyedSwitchesNoVfo) {
  ASSERT_TRUE(SplitOnFromTheKeys(run_)) << run_.terminal().Screen();
  HamlibClient keyer(run_.port());
  ASSERT_TRUE(run_.Beside([&] { ASSERT_EQ(keyer.Open(), RIG_OK); }));
  ASSERT_TRUE(
      run_.Beside([&] { EXPECT_EQ(rig_set_ptt(keyer.rig(), RIG_VFO_CURR, RIG_PTT_ON), RIG_OK); }));
  run_.terminal().Pump(300ms);
  const std::size_t before = run_.simulator().Log().size();
  HamlibClient second(run_.port());
  split_t split = RIG_SPLIT_OFF;
  vfo_t tx_vfo = RIG_VFO_NONE;
  freq_t rx = 0;
  ptt_t ptt = RIG_PTT_OFF;
  ASSERT_TRUE(run_.Beside([&] {
    ASSERT_EQ(second.Open(), RIG_OK);
    EXPECT_EQ(rig_get_split_vfo(second.rig(), RIG_VFO_CURR, &split, &tx_vfo), RIG_OK);
    EXPECT_EQ(rig_get_freq(second.rig(), RIG_VFO_CURR, &rx), RIG_OK);
    EXPECT_EQ(rig_get_ptt(second.rig(), RIG_VFO_CURR, &ptt), RIG_OK);
  }));
  const std::string log = run_.LogSince(before);
  EXPECT_EQ(CountCommands(log, "FR"), 0) << log;
  EXPECT_EQ(CountCommands(log, "FT"), 0) << log;
  EXPECT_EQ(split, RIG_SPLIT_ON);
  EXPECT_EQ(tx_vfo, RIG_VFO_B);
  EXPECT_EQ(rx, 14195000);  // the receiver, not the transmitter on 7.050 MHz
  EXPECT_EQ(ptt, RIG_PTT_ON);
  EXPECT_TRUE(run_.terminal().WaitForScreenText("SPLIT"));
  ASSERT_TRUE(
      run_.Beside([&] { EXPECT_EQ(rig_set_ptt(keyer.rig(), RIG_VFO_CURR, RIG_PTT_OFF), RIG_OK); }));
}

// What a digital-mode program does for split: the transmit audio frequency
// moves the transmit VFO only, and keying transmits there. The operator has
// put VFO B in USB: the transmit mode can only be granted as it stands.
TEST_F(HamlibClients, ADigitalModeSplitLeavesTheReceiverWhereItIs) {
  TerminalSession& t = run_.terminal();
  ASSERT_TRUE(Choose(t, kF1, "2")) << t.Screen();
  ASSERT_TRUE(Choose(t, kF4, "2")) << t.Screen();
  ASSERT_TRUE(Choose(t, kF1, "1")) << t.Screen();
  ASSERT_TRUE(t.WaitForText(4, 39, "VFO A")) << t.Screen();
  HamlibClient program(run_.port());
  const std::size_t before = run_.simulator().Log().size();
  freq_t rx = 0, tx = 0, rx_keyed = 0;
  split_t split = RIG_SPLIT_OFF;
  vfo_t tx_vfo = RIG_VFO_NONE;
  ASSERT_TRUE(run_.Beside([&] {
    RIG* rig = program.rig();
    ASSERT_EQ(program.Open(), RIG_OK);
    EXPECT_EQ(rig_set_freq(rig, RIG_VFO_CURR, 14074000), RIG_OK);
    EXPECT_EQ(rig_set_mode(rig, RIG_VFO_CURR, RIG_MODE_USB, RIG_PASSBAND_NOCHANGE), RIG_OK);
    EXPECT_EQ(rig_set_split_freq(rig, RIG_VFO_CURR, 14075500), RIG_OK);
    EXPECT_EQ(rig_set_split_vfo(rig, RIG_VFO_A, RIG_SPLIT_ON, RIG_VFO_B), RIG_OK);
    EXPECT_EQ(rig_set_split_mode(rig, RIG_VFO_CURR, RIG_MODE_USB, RIG_PASSBAND_NOCHANGE), RIG_OK);
    EXPECT_EQ(rig_set_split_mode(rig, RIG_VFO_CURR, RIG_MODE_LSB, RIG_PASSBAND_NOCHANGE),
              -RIG_ENAVAIL);
    EXPECT_EQ(rig_set_split_freq(rig, RIG_VFO_CURR, 14075600), RIG_OK);
    EXPECT_EQ(rig_set_ptt(rig, RIG_VFO_CURR, RIG_PTT_ON), RIG_OK);
    EXPECT_EQ(rig_get_freq(rig, RIG_VFO_CURR, &rx_keyed), RIG_OK);
    EXPECT_EQ(rig_set_ptt(rig, RIG_VFO_CURR, RIG_PTT_OFF), RIG_OK);
    EXPECT_EQ(rig_get_freq(rig, RIG_VFO_CURR, &rx), RIG_OK);
    EXPECT_EQ(rig_get_split_freq(rig, RIG_VFO_CURR, &tx), RIG_OK);
    EXPECT_EQ(rig_get_split_vfo(rig, RIG_VFO_CURR, &split, &tx_vfo), RIG_OK);
  }));
  EXPECT_EQ(rx, 14074000);
  EXPECT_EQ(rx_keyed, 14074000);
  EXPECT_EQ(tx, 14075600);
  EXPECT_EQ(split, RIG_SPLIT_ON);
  EXPECT_EQ(tx_vfo, RIG_VFO_B);
  const std::string log = run_.LogSince(before);
  EXPECT_EQ(CountCommands(log, "FR"), 0) << log;
  EXPECT_EQ(CountCommands(log, "FT"), 1) << log;  // split on, once
  EXPECT_NE(log.find("FB00014075600"), std::string::npos) << log;
  EXPECT_TRUE(run_.terminal().WaitForText(4, 48, " 14.074.00")) << run_.terminal().Screen();
}

// Gets never read an answer still arriving: the first reply of each client
// may wait for a first answer, none after it fails.
TEST_F(HamlibClients, EightClientsPollingWhileKeysArePressedReadNoFailure) {
  constexpr int kClients = 8;
  std::vector<std::unique_ptr<HamlibClient>> clients;
  for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<HamlibClient>(run_.port()));
  std::atomic<int> failed{0}, answered{0}, open_failed{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> pollers;
  for (auto& client : clients)
    pollers.emplace_back([&, c = client.get()] {
      if (c->Open() != RIG_OK) {
        ++open_failed;
        return;
      }
      while (!stop) {
        freq_t hz = 0;
        rmode_t mode;
        pbwidth_t width;
        (rig_get_freq(c->rig(), RIG_VFO_CURR, &hz) == RIG_OK && hz > 0 ? answered : failed)++;
        (rig_get_mode(c->rig(), RIG_VFO_CURR, &mode, &width) == RIG_OK && width > 0 ? answered
                                                                                    : failed)++;
        std::this_thread::sleep_for(100ms);
      }
    });
  TerminalSession& t = run_.terminal();
  for (int press = 0; press < 12; ++press) {
    t.Send(kUp);
    t.Pump(500ms);
  }
  stop = true;
  // The threads end within one poll period; the screen is read meanwhile.
  t.Pump(500ms);
  for (auto& poller : pollers) poller.join();
  EXPECT_EQ(open_failed, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_GT(answered, kClients * 2 * 20);  // a loaded machine still answers this many
}

// A held tuning key types a press every 50 ms: the client's sets still go,
// each before the next key.
TEST_F(HamlibClients, SetsGoWhileATuningKeyIsHeld) {
  HamlibClient program(run_.port());
  std::atomic<bool> opened{false}, done{false};
  std::atomic<int> refused{0}, granted{0};
  std::thread sets([&] {
    opened = program.Open() == RIG_OK;
    for (int i = 0; opened && i < 30; ++i) {
      const int r = rig_set_freq(program.rig(), RIG_VFO_CURR, i % 2 ? 7074000 : 7076000);
      (r == RIG_OK ? granted : refused)++;
    }
    done = true;
  });
  TerminalSession& t = run_.terminal();
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (!done && std::chrono::steady_clock::now() < end) {
    t.Send(kUp);
    t.Pump(50ms);
  }
  while (!done) t.Pump(10ms);
  sets.join();
  EXPECT_TRUE(opened);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(granted, 30);
}

// A client polling the S-meter gets live readings: read from the radio when
// the last is older than 500 ms, at most 4 a second; nothing read when no
// client asks.
TEST_F(HamlibClients, TheSMeterIsReadForAClientAtMostFourTimesASecond) {
  HamlibClient meter(run_.port());
  const std::size_t before = run_.simulator().Log().size();
  int answered = 0;
  ASSERT_TRUE(run_.Beside([&] {
    ASSERT_EQ(meter.Open(), RIG_OK);
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < end) {
      value_t v;
      answered += rig_get_level(meter.rig(), RIG_VFO_CURR, RIG_LEVEL_STRENGTH, &v) == RIG_OK;
      std::this_thread::sleep_for(50ms);
    }
  }));
  const int reads = CountCommands(run_.LogSince(before), "SM");
  EXPECT_GE(answered, 10);
  EXPECT_GE(reads, 2);
  EXPECT_LE(reads, 2 * 4 + 1);
  const std::size_t quiet = run_.simulator().Log().size();
  run_.terminal().Pump(1500ms);
  EXPECT_EQ(CountCommands(run_.LogSince(quiet), "SM"), 0);
}

TEST(HamlibReadOnly, AReadOnlyListenerAnswersGetsAndRefusesSets) {
  SharedRadioRun run({"--rigctld-read-only"});
  ASSERT_TRUE(run.Live()) << run.terminal().Screen();
  HamlibClient logger(run.port());
  const std::size_t before = run.simulator().Log().size();
  freq_t hz = 0;
  ASSERT_TRUE(run.Beside([&] {
    ASSERT_EQ(logger.Open(), RIG_OK);
    EXPECT_EQ(rig_get_freq(logger.rig(), RIG_VFO_CURR, &hz), RIG_OK);
    EXPECT_EQ(rig_set_freq(logger.rig(), RIG_VFO_CURR, 7074000), -RIG_ENAVAIL);
    EXPECT_EQ(rig_set_ptt(logger.rig(), RIG_VFO_CURR, RIG_PTT_ON), -RIG_ENAVAIL);
    EXPECT_EQ(rig_set_mode(logger.rig(), RIG_VFO_CURR, RIG_MODE_CW, RIG_PASSBAND_NOCHANGE),
              -RIG_ENAVAIL);
  }));
  EXPECT_EQ(hz, 14195000);
  const std::string log = run.LogSince(before);
  EXPECT_EQ(CountCommands(log, "FA") + CountCommands(log, "TX") + CountCommands(log, "MD"), 0)
      << log;
}

}  // namespace
}  // namespace halverin::e2e
