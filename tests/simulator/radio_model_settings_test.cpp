// SPDX-License-Identifier: GPL-3.0-or-later
// What the setting commands do to the radio, and what it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "simulator/radio_model.h"

namespace halverin::sim {
namespace {

// Runs tables of command strings against the radio model, a new one for each case, and compares
// one field of the resulting state with the expected value. Accepted settings must be silent; the
// refused ones must answer "?;" and leave the state equal to a default one. A case may chain
// several commands, since some effects show only after an earlier command, such as a lock or a
// change of VFO. Tests that need a special starting point pass a state to the constructor or write
// through MutableState.
struct SettingCase {
  const char* sent;
  // Frequencies, enum values and channel numbers all widen to 64 bits, so one table can hold every
  // kind of field.
  std::function<std::int64_t(const TransceiverState&)> field;
  std::int64_t expected;
};

// Names the failing case by what was sent.
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.sent; }

class Settings : public testing::TestWithParam<SettingCase> {};

// The empty answer matters as much as the field: a chain with one refused command would return
// "?;" and fail here.
TEST_P(Settings, ChangeTheStateSilently) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive(GetParam().sent), "") << GetParam().sent;
  EXPECT_EQ(GetParam().field(radio.State()), GetParam().expected) << GetParam().sent;
}

std::int64_t VfoA(const TransceiverState& s) { return s.vfo_a_hz; }
std::int64_t VfoB(const TransceiverState& s) { return s.vfo_b_hz; }
std::int64_t Rx(const TransceiverState& s) { return static_cast<int>(s.rx_function); }
std::int64_t Tx(const TransceiverState& s) { return static_cast<int>(s.tx_function); }
std::int64_t ModeA(const TransceiverState& s) { return s.mode_a; }
std::int64_t ModeB(const TransceiverState& s) { return s.mode_b; }
std::int64_t Offset(const TransceiverState& s) { return s.offset_hz; }
std::int64_t Channel(const TransceiverState& s) { return s.current_channel; }
// Packs both filter codes into one number so that a single case checks the pair: 009 and 002
// become 9 * 1000 + 2 = 9002.
std::int64_t Filters(const TransceiverState& s) { return s.filter_883 * 1000 + s.filter_455; }

// The expected values build on the default state, VFO A at 14,195,000 Hz in mode 2. An offset step
// is 20 Hz, or 10 Hz after "fs1", and a VFO step is 10 Hz. "fr" moves transmit along with receive,
// while "ft" moves transmit alone. Channels wrap between 99 and 0, and the lock drops frequency
// changes without an error reply.
INSTANTIATE_TEST_SUITE_P(
    Commands, Settings,
    testing::Values(
        SettingCase{"FA00007000000;", VfoA, 7'000'000},
        SettingCase{"fb00021074000;", VfoB, 21'074'000},
        SettingCase{"fa00000030000;", VfoA, 30'000},
        SettingCase{"fa00030000000;", VfoA, 30'000'000}, SettingCase{"fr1;", Rx, 1},
        SettingCase{"fr1;", Tx, 1}, SettingCase{"ft1;", Tx, 1}, SettingCase{"ft1;", Rx, 0},
        SettingCase{"ft2;fr0;", Tx, 0}, SettingCase{"md3;", ModeA, 3},
        SettingCase{"fr1;md4;", ModeB, 4}, SettingCase{"fr1;md4;", ModeA, 2},
        // The copy A=B: frequency to B, B gets A's mode, back on A.
        SettingCase{"FB00014195000;fr1;md2;fr0;", ModeB, 2},
        SettingCase{"FB00014195000;fr1;md2;fr0;", Rx, 0}, SettingCase{"ru;ru;", Offset, 40},
        SettingCase{"rd;", Offset, -20}, SettingCase{"ru;rc;", Offset, 0},
        SettingCase{"fs1;ru;", Offset, 10}, SettingCase{"up;", VfoA, 14'195'010},
        SettingCase{"dn;dn;", VfoA, 14'194'980}, SettingCase{"mc 42;", Channel, 42},
        SettingCase{"mc07;", Channel, 7}, SettingCase{"fr2;mc 99;up;", Channel, 0},
        SettingCase{"fr2;dn;", Channel, 99}, SettingCase{"fr2;up;", VfoA, 14'195'000},
        SettingCase{"FL009002;", Filters, 9'002}, SettingCase{"FL010009;", Filters, 10'009},
        SettingCase{"lk1;FA00007000000;", VfoA, 14'195'000},
        SettingCase{"lk1;up;", VfoA, 14'195'000},
        SettingCase{"lk1;lk0;FA00007000000;", VfoA, 7'000'000}));

struct FlagCase {
  const char* sent;
  // A pointer to member, so the table names the flag and the test applies it to its own radio's
  // state.
  bool TransceiverState::*flag;
  bool expected;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.sent; }

class Switches : public testing::TestWithParam<FlagCase> {};

TEST_P(Switches, TurnOnAndOff) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive(GetParam().sent), "");
  EXPECT_EQ(radio.State().*GetParam().flag, GetParam().expected) << GetParam().sent;
}

// Most cases end on the switch they set; "sc1;tx;" instead checks a side effect, that going to
// transmit stops the scan.
INSTANTIATE_TEST_SUITE_P(Commands, Switches,
                         testing::Values(FlagCase{"rt1;", &TransceiverState::rit_on, true},
                                         FlagCase{"rt1;rt0;", &TransceiverState::rit_on, false},
                                         FlagCase{"xt1;", &TransceiverState::xit_on, true},
                                         FlagCase{"sc1;", &TransceiverState::scan_on, true},
                                         FlagCase{"mx1;", &TransceiverState::aip_on, true},
                                         FlagCase{"lk1;", &TransceiverState::lock_on, true},
                                         FlagCase{"fs1;", &TransceiverState::fine_on, true},
                                         FlagCase{"tx;", &TransceiverState::transmitting, true},
                                         FlagCase{"tx;rx;", &TransceiverState::transmitting, false},
                                         FlagCase{"sc1;tx;", &TransceiverState::scan_on, false},
                                         FlagCase{"AI1;", &TransceiverState::auto_info, true}));

TEST(Settings, AModelWithoutThePassbandCommandsAnswersThemWithTheErrorReply) {
  TransceiverState without;
  without.has_passband = false;
  RadioModel radio(without);
  // Only SL and SH are refused; FL and PT still answer. The first 24 characters are 9 + 5 + 2 + 2
  // for these four replies and 6 of the IF answer.
  EXPECT_EQ(radio.Receive("FL;PT;SL; SH;IF;").substr(0, 24), "FL007007;PT06;?;?;IF0001");
  EXPECT_EQ(radio.Receive("SL05;"), "?;");
}

TEST(Settings, TwoDigitSettingsTakeTheirWholeRange) {
  RadioModel radio;
  // Only the bare "pt;" answers, so each reply shows what the setting before it stored. Both ends
  // of the range are tried.
  EXPECT_EQ(radio.Receive("pt00;pt;pt12;pt;"), "PT00;PT12;");
  EXPECT_EQ(radio.Receive("tn01;tn;tn38;tn;"), "TN01;TN38;");
  EXPECT_EQ(radio.Receive("SL05;SL;SH12;SH;"), "SL05;SH12;");
  EXPECT_EQ(radio.Receive("rm3;"), "");
  EXPECT_EQ(radio.State().meter, Meter::Alc);
}

TEST(Settings, TheOffsetStopsShortOfTenKilohertz) {
  RadioModel radio;
  radio.MutableState().offset_hz = 9'980;
  radio.Receive("ru;ru;");
  // A full step from 9,980 would give 10,000, so the first "ru" is cut to 9,990 and the second
  // changes nothing.
  EXPECT_EQ(radio.State().offset_hz, 9'990);
  radio.MutableState().offset_hz = -9'980;
  radio.Receive("rd;rd;");
  EXPECT_EQ(radio.State().offset_hz, -9'990);
  // The offset field is five characters wide, sign included, which leaves room for four digits.
  EXPECT_EQ(radio.Receive("rt1;if;").substr(18, 5), "-9990");
}

// At either limit a further step is dropped: the frequency neither passes the edge nor wraps to
// the other end.
TEST(Settings, UpDownOnAVfoStaysInsideTheTuningRange) {
  RadioModel radio;
  radio.MutableState().vfo_a_hz = 30'000;
  radio.Receive("dn;");
  EXPECT_EQ(radio.State().vfo_a_hz, 30'000);
  radio.MutableState().vfo_a_hz = 30'000'000;
  radio.Receive("up;");
  EXPECT_EQ(radio.State().vfo_a_hz, 30'000'000);
}

class Refused : public testing::TestWithParam<const char*> {};

// Each case is a single command, so exactly one "?;" is due. Comparing the whole state also
// catches a command that is refused after changing something.
TEST_P(Refused, GetsTheErrorReplyAndChangesNothing) {
  RadioModel radio;
  EXPECT_EQ(radio.Receive(GetParam()), "?;") << GetParam();
  EXPECT_EQ(radio.State(), TransceiverState{}) << GetParam();
}

// The first two FA cases have ten digits and a letter as the eleventh character; the other two lie
// outside 30 kHz to 30 MHz, the last by just 10 Hz. The rest are values past a range, such as PT13
// and TN39, wrong digit counts, such as PT6 and MD12, and digits after commands that take none,
// such as UP1 and TX1.
INSTANTIATE_TEST_SUITE_P(Commands, Refused,
                         testing::Values("FA0001419500;", "FA0001419500X;", "FA00050000000;",
                                         "FA00000029990;", "FR3;", "MD0;", "MD12;", "PT13;", "PT6;",
                                         "TN00;", "TN39;", "FL004007;", "FL007;", "RT2;", "SC10;",
                                         "UP1;", "RU5;", "RC0;", "IF0;", "SM1;", "ID1;", "TX1;",
                                         "RM4;", "MC 100;", "MCx5;", "AI2;", "VR1;", "SL23;"));

}  // namespace
}  // namespace halverin::sim
