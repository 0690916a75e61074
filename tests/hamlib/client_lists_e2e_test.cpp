// SPDX-License-Identifier: GPL-3.0-or-later
// What a client asks to learn what the server offers (the lists, the long
// descriptions, the several values of one VFO), against the real program on
// the paced simulator: the answers agree with what Hamlib's client library
// learned when it connected, and the radio is asked nothing for them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "hamlib/hamlib_client.h"
#include "hamlib/raw_connection.h"

namespace halverin::e2e {
namespace {

// The names Hamlib itself gives the bits set, as the protocol lists them.
template <typename Name>
std::string NamesOf(unsigned long long bits, Name name) {
  std::string text;
  for (int i = 0; i < 64; ++i)
    if (bits & (1ull << i)) text += std::string(name(1ull << i)) + " ";
  return text;
}

class ClientLists : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.Live()) << run_.terminal().Screen();
    ASSERT_TRUE(run_.Beside([&] { ASSERT_EQ(client_.Open(), RIG_OK); }));
    ASSERT_TRUE(script_.Connected());
  }
  SharedRadioRun run_;
  HamlibClient client_{run_.port()};
  RawConnection script_{run_.port()};
};

TEST_F(ClientLists, AgreeWithWhatTheLibraryLearnedAndAskTheRadioNothing) {
  const std::size_t before = run_.simulator().Log().size();
  const rig_state& learned = client_.rig()->state;
  const std::string vfos =
      NamesOf(learned.vfo_list, [](unsigned long long v) { return rig_strvfo(v); });
  const std::string modes =
      NamesOf(learned.mode_list, [](unsigned long long m) { return rig_strrmode(m); });
  const std::string levels =
      NamesOf(learned.has_get_level, [](unsigned long long l) { return rig_strlevel(l); });
  EXPECT_EQ(vfos, "VFOA VFOB MEM ");
  EXPECT_EQ(levels, "SWR ALC STRENGTH ");

  char library_vfos[256] = "";
  freq_t frequency = 0;
  rmode_t mode = RIG_MODE_NONE;
  pbwidth_t width = 0;
  split_t split = RIG_SPLIT_ON;
  int satmode = -1, channel = -1, lock = -1;
  ASSERT_TRUE(run_.Beside([&] {
    EXPECT_EQ(rig_get_vfo_list(client_.rig(), library_vfos, sizeof library_vfos), RIG_OK);
    EXPECT_EQ(
        rig_get_vfo_info(client_.rig(), RIG_VFO_A, &frequency, &mode, &width, &split, &satmode),
        RIG_OK);
    EXPECT_EQ(rig_get_mem(client_.rig(), RIG_VFO_CURR, &channel), RIG_OK);
    // No function is offered: the library does not even ask.
    EXPECT_EQ(rig_get_func(client_.rig(), RIG_VFO_CURR, RIG_FUNC_LOCK, &lock), -RIG_ENAVAIL);
  }));
  EXPECT_EQ(std::string(library_vfos), vfos);
  EXPECT_EQ(frequency, 14195000);
  EXPECT_EQ(mode, RIG_MODE_USB);
  EXPECT_EQ(split, RIG_SPLIT_OFF);
  EXPECT_EQ(channel, 0);

  // A script asks the server itself: the same names, and the same VFO.
  std::string replies;
  const auto ask = [&](const std::string& line, const std::string& end) {
    std::string reply;
    EXPECT_TRUE(run_.Beside([&] {
      reply = script_.Send(line + "\n") ? script_.ReadUntil(end, std::chrono::seconds(3)) : "";
    }));
    replies += reply;
    return reply;
  };
  EXPECT_EQ(ask("V ?", "RPRT 0\n"), vfos + "\nRPRT 0\n");
  EXPECT_EQ(ask("M ?", "RPRT 0\n"), modes + "\nRPRT 0\n");
  EXPECT_EQ(ask("l ?", "\n"), levels + "\n");
  EXPECT_EQ(ask("L ?", "RPRT 0\n"), "\nRPRT 0\n");
  EXPECT_EQ(ask("U ?", "RPRT 0\n"), "\nRPRT 0\n");
  EXPECT_EQ(ask("\\get_vfo_list", "\n"), vfos + "\n");
  EXPECT_EQ(ask("+\\get_vfo_info VFOA", "RPRT 0\n"),
            "get_vfo_info: VFOA\nFreq: 14195000\nMode: USB\nWidth: " + std::to_string(width) +
                "\nSplit: 0\nSatMode: 0\nRPRT 0\n");
  const std::string info = ask("\\get_rig_info", "\n\n");
  EXPECT_TRUE(info.starts_with("VFO=VFOA Freq=14195000 Mode=USB")) << info;
  EXPECT_NE(info.find("\nRig=TS-450S\n"), std::string::npos) << info;
  EXPECT_NE(info.find("\nCRC=0x"), std::string::npos) << info;
  EXPECT_TRUE(
      ask("\\get_modes", "\n").starts_with("AM CW USB LSB RTTY FM CWR CW-R RTTYR RTTY-R\n"));
  const std::string caps = ask("\\dump_caps", "RPRT 0\n");
  EXPECT_NE(caps.find("Model name:\tTS-450S\n"), std::string::npos) << caps;
  EXPECT_NE(caps.find("Mode list: " + modes + "\n"), std::string::npos) << caps;
  EXPECT_NE(caps.find("VFO list: " + vfos + "\n"), std::string::npos) << caps;
  EXPECT_EQ(ask("\\dump_conf", "RPRT 0\n"), "model: TS-450S\nRPRT 0\n");
  EXPECT_EQ(ask("u LOCK", "\n"), "RPRT -1\n");
  EXPECT_EQ(ask("e", "\n"), "0\n");
  EXPECT_EQ(run_.LogSince(before), "") << replies;
}

// With a meter other than the SWR and ALC meters selected, the levels are no
// such reading here: refused as invalid, and after the one reading that
// showed it, nothing more is asked of the radio.
TEST_F(ClientLists, ALevelOfAMeterNotSelectedIsInvalidAndReadNoMore) {
  TerminalSession& t = run_.terminal();
  t.Send("S");
  ASSERT_TRUE(run_.simulator().WaitForLog("rm1"));
  t.Pump(400ms);
  t.Send("S");
  ASSERT_TRUE(run_.simulator().WaitForLog("rm2"));
  t.Pump(400ms);
  ASSERT_TRUE(run_.Beside(
      [&] { EXPECT_EQ(rig_set_ptt(client_.rig(), RIG_VFO_CURR, RIG_PTT_ON), RIG_OK); }));
  const std::size_t before = run_.simulator().Log().size();
  value_t value{};
  ASSERT_TRUE(run_.Beside([&] {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rig_get_level(client_.rig(), RIG_VFO_CURR, RIG_LEVEL_SWR, &value), -RIG_EINVAL);
      EXPECT_EQ(rig_get_level(client_.rig(), RIG_VFO_CURR, RIG_LEVEL_ALC, &value), -RIG_EINVAL);
    }
  }));
  const std::string log = run_.LogSince(before);
  ASSERT_TRUE(run_.Beside(
      [&] { EXPECT_EQ(rig_set_ptt(client_.rig(), RIG_VFO_CURR, RIG_PTT_OFF), RIG_OK); }));
  // The first asks once, to learn which meter is selected; then never again.
  EXPECT_EQ(CountCommands(log, "rm"), 1) << log;
  EXPECT_NE(log.find("rm\n"), std::string::npos) << log;
  EXPECT_TRUE(run_.simulator().WaitForLog("rx"));
}

}  // namespace
}  // namespace halverin::e2e
