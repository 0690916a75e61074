// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol as a table: a request against a radio state gives a reply now,
// or the commands for the radio and the reply once the radio has reported
// them.
#include "net/rig_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "net/client_answers.h"
#include "radio/if_fields.h"
#include "radio/reception.h"
#include "support/scenario.h"

namespace halverin {
namespace {

using test::IfParts;

// An answer as the parser leaves it once its ";" has come.
void Complete(ClientAnswers& r, const std::string& answer) { NoteForClients(r, answer); }

// The start of an answer read from the radio, its ";" still to come, as the
// reply parser tells the clients' record of it.
void Arriving(ClientAnswers& r, std::string_view start) {
  // Passes each answer the parser completes on to the caller's record, just as Complete does. When
  // the text fed in has no ";", as with "FL00" or "IF0000703", the parser completes nothing,
  // AnswerCompleted is not called and the record must come out unchanged; that is what the
  // half-received rows check.
  struct Record : AnswerHook {
    ClientAnswers& r;
    // The record is held by reference, so an answer that did complete would show up in the
    // caller's ClientAnswers and fail the row.
    explicit Record(ClientAnswers& record) : r(record) {}
    void AnswerCompleted(const std::string& answer) override { NoteForClients(r, answer); }
  } record{r};
  test::Scenario s;
  // A fresh program for each call, so the parser starts with no characters left from an earlier
  // answer. The hook is a plain pointer to a local declared before p, and so outlives it.
  Program p{s.io, ProgramState{}, nullptr, &record};
  for (char c : start) ParseCharacter(p, c);
}

// Builds the clients' record from one status answer and nothing else: no filters, meter readings
// or frequency of another VFO. A test that needs those adds them with Complete or Hear.
ClientAnswers StateOf(const IfParts& parts) {
  ClientAnswers r;
  const std::string answer = test::IfAnswer(parts);
  // IfAnswer ends its text with ";", while the record takes an answer without it, so the last
  // character is cut off. The other answers handed to Complete, such as "FL009009", are written
  // without the ";" for the same reason.
  Complete(r, answer.substr(0, answer.size() - 1));
  return r;
}

// Starts from the defaults of IfParts and lets the caller change single fields, so a row states
// just what differs from the usual radio.
IfParts Parts(const std::function<void(IfParts&)>& change = {}) {
  IfParts parts;
  // Parts() passes an empty function, and calling an empty std::function throws, hence the test.
  if (change) change(parts);
  return parts;
}

// One request against one radio state. A row fills either reply, when the answer is known at once,
// or radio_commands, when the reply has to wait for the radio; a blank line leaves both empty. The
// field order matters, because the tables fill it by position.
struct Case {
  std::string name;
  IfParts radio;
  std::string request;
  std::string reply;           // now
  std::string radio_commands;  // for a set that goes to the radio
  // Runs on the record after the status answer in radio has been noted, to add further answers in
  // the order they would arrive. Rows that need none leave it out and get an empty function.
  std::function<void(ClientAnswers&)> extra = {};
};

// The defaults read as VFO A on 14.250 MHz USB, receiving, split off, channel 00 and no offset, as
// the expected replies show. The tables copy these constants while they are initialized, and that
// runs from top to bottom within a file, so the constants have to stand above the tables.
const IfParts kOnA = Parts();
const IfParts kOnB = Parts([](IfParts& p) { p.function = '1'; });
// On a memory channel there is no VFO to tune, so setting a frequency, or asking for the split
// frequency, gives RPRT -11. The channel "05" is reported as the number 5, without its leading
// zero.
const IfParts kOnMemory = Parts([](IfParts& p) {
  p.function = '2';
  p.channel = "05";
});
// Split on with VFO A receiving makes B the transmit VFO. Changing the receive VFO here must send
// the transmit side too: "V VFOB" gives fr1 and then ft0, so that the two stay on different VFOs.
const IfParts kSplitOnA = Parts([](IfParts& p) { p.split = '1'; });
// An offset of +120 Hz is six clicks of 20 Hz. From here 160 takes two "ru;", while -40 is shorter
// by way of zero: "rc;" and two "rd;" are three commands against eight clicks down. As RIT is on
// already, no "rt1;" is added.
const IfParts kRitOn = Parts([](IfParts& p) {
  p.rit = '1';
  p.offset = "+0120";
});
// RIT and XIT share the one offset field, and their flags decide whose it is: with only XIT on,
// the RIT get answers 0 and the XIT get -100.
const IfParts kXitOn = Parts([](IfParts& p) {
  p.xit = '1';
  p.offset = "-0100";
});
// Transmitting without split. A VFO change is refused in this state, and "T 1" is answered at once
// because the radio already transmits.
const IfParts kTransmitting = Parts([](IfParts& p) { p.txrx = '1'; });
const IfParts kCwR = Parts([](IfParts& p) { p.mode = '7'; });
// Transmitting in split: the answer names the transmitting VFO B, on 7.050 MHz LSB.
const IfParts kSplitTransmitOnB = Parts([](IfParts& p) {
  // All five fields change together: the function field names B because B is the one transmitting,
  // so frequency and mode in this answer belong to B and not to the receiver.
  p.split = '1';
  p.txrx = '1';
  p.function = '1';
  p.mode = '1';
  p.frequency = "00007050000";
});

// Notes a further status answer on top of what the record holds. Unlike StateOf it keeps the
// earlier reports, so the record can know both VFOs.
void Hear(ClientAnswers& r, const IfParts& parts) {
  const std::string answer = test::IfAnswer(parts);
  Complete(r, answer.substr(0, answer.size() - 1));
}
// Used as extra after kSplitOnA: the record has then seen A receiving on 14.250 MHz USB and B
// transmitting on 7.050 MHz LSB. Gets for the receiver must still answer from A, and the split
// gets from B.
void TransmitOnB(ClientAnswers& r) { Hear(r, kSplitTransmitOnB); }

// Found by GoogleTest through the argument's namespace; a failing row is then shown by its name
// instead of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Requests : public ::testing::TestWithParam<Case> {};

// Builds the record, adds the row's extra answers, asks once and compares both outcomes, so a
// reply given too early fails as surely as a wrong command.
TEST_P(Requests, ReplyAndRadioCommands) {
  const Case& c = GetParam();
  ClientAnswers radio = StateOf(c.radio);
  // Has to come after StateOf, since the extra answers build on the first report; calling an empty
  // function would throw.
  if (c.extra) c.extra(radio);
  // Nothing on its way to the radio: a set that matches its state is not sent.
  const RigOutcome outcome =
      AnswerRequest(c.request, radio, RigContext{.sets_taken = true, .line_settled = true});
  // An empty reply is a result in its own right: the request waits for the radio, or, for a blank
  // line, nothing is sent back.
  EXPECT_EQ(outcome.reply, c.reply) << c.request;
  EXPECT_EQ(outcome.radio_commands, c.radio_commands) << c.request;
  // A set that goes to the radio carries its three endings with it: 0 when the radio has reported
  // the change, -5 when the report does not come in time, and -11 when the set is refused after
  // all.
  if (!c.radio_commands.empty()) {
    // In the extended form the request is repeated before the code, so for those rows only the end
    // of each reply is compared. Only "+" is looked for here: a waiting set with ";", "|" or ","
    // in front would also get a heading and fail the exact comparison below.
    const bool extended = c.request[0] == '+';
    EXPECT_EQ(outcome.done_reply.ends_with("RPRT 0\n"), true);
    EXPECT_EQ(outcome.late_reply.ends_with("RPRT -5\n"), true);
    EXPECT_EQ(outcome.refused_reply.ends_with("RPRT -11\n"), true);
    if (!extended) {
      EXPECT_EQ(outcome.done_reply, "RPRT 0\n");
    }
  }
}

// Gets are answered from the record alone, so radio_commands stays empty throughout. The strength
// is in dB against S9: reading 15 gives 0, 0 gives -54 and 30 gives 60. In "RM10014" the first
// digit names the meter, 1 for SWR and 3 for ALC, and the rest is the reading: 14 is an SWR of
// 2.00, and 15 on the ALC meter is 0.50. A value never reported gives RPRT -11, while a reading of
// the wrong meter gives RPRT -1.
const std::vector<Case> kGets = {
    {"get_freq", kOnA, "f", "14250000\n", ""},
    {"get_freq_long", kOnA, "\\get_freq", "14250000\n", ""},
    {"get_freq_extended", kOnA, "+f", "get_freq:\nFrequency: 14250000\nRPRT 0\n", ""},
    {"get_freq_extended_long", kOnA, "+\\get_freq", "get_freq:\nFrequency: 14250000\nRPRT 0\n", ""},
    {"get_freq_one_line", kOnA, ";f", "get_freq:;Frequency: 14250000;RPRT 0\n", ""},
    {"get_mode_one_line_bar", kOnA, "|m", "get_mode:|Mode: USB|Passband: 0|RPRT 0\n", ""},
    {"get_freq_one_line_comma", kOnA, ",f", "get_freq:,Frequency: 14250000,RPRT 0\n", ""},
    {"get_freq_line_end_cr", kOnA, "f\r", "14250000\n", ""},
    {"get_mode_no_filters_known", kOnA, "m", "USB\n0\n", ""},
    {"get_mode_narrow_filter", kOnA, "m", "USB\n500\n", "",
     [](ClientAnswers& r) { Complete(r, "FL009009"); }},
    {"get_mode_ssb_filter", kOnA, "m", "USB\n2700\n", "",
     [](ClientAnswers& r) { Complete(r, "FL007002"); }},
    {"get_mode_filters_as_the_display_names_them", kOnA, "m", "USB\n6000\n", "",
     [](ClientAnswers& r) { Complete(r, "FL002003"); }},
    {"get_mode_half_received_filters_are_not_read", kOnA, "m", "USB\n500\n", "",
     [](ClientAnswers& r) {
       // The complete answer sets the width to 500; the start of the next one must leave it so
       // until its ";" comes.
       Complete(r, "FL009009");
       Arriving(r, "FL00");
     }},
    {"get_mode_cw_reverse", kCwR, "m", "CWR\n0\n", ""},
    {"get_mode_extended", kOnA, "+m", "get_mode:\nMode: USB\nPassband: 0\nRPRT 0\n", ""},
    {"get_vfo_a", kOnA, "v", "VFOA\n", ""},
    {"get_vfo_b", kOnB, "v", "VFOB\n", ""},
    {"get_vfo_memory", kOnMemory, "v", "MEM\n", ""},
    {"get_ptt_receive", kOnA, "t", "0\n", ""},
    {"get_ptt_transmit", kTransmitting, "t", "1\n", ""},
    {"get_split_off", kOnA, "s", "0\nVFOA\n", ""},
    {"get_split_on", kSplitOnA, "s", "1\nVFOB\n", ""},
    {"get_split_extended", kSplitOnA, "+s", "get_split_vfo:\nSplit: 1\nTX VFO: VFOB\nRPRT 0\n", ""},
    {"get_split_freq_off_is_the_other_vfo", kOnA, "i", "7050000\n", "",
     [](ClientAnswers& r) { Complete(r, "FB00007050000"); }},
    {"get_split_freq_off_other_never_seen", kOnA, "i", "RPRT -11\n", ""},
    {"get_split_freq_off_on_memory", kOnMemory, "i", "RPRT -11\n", ""},
    {"transmitting_split_freq_is_the_receiver", kSplitOnA, "f", "14250000\n", "", TransmitOnB},
    {"transmitting_split_vfo_is_the_receiver", kSplitOnA, "v", "VFOA\n", "", TransmitOnB},
    {"transmitting_split_tx_vfo", kSplitOnA, "s", "1\nVFOB\n", "", TransmitOnB},
    {"transmitting_split_tx_freq", kSplitOnA, "i", "7050000\n", "", TransmitOnB},
    {"transmitting_split_ptt", kSplitOnA, "t", "1\n", "", TransmitOnB},
    {"transmitting_split_mode_is_the_receivers", kSplitOnA, "m", "USB\n0\n", "", TransmitOnB},
    {"transmitting_split_tx_mode", kSplitOnA, "x", "LSB\n0\n", "", TransmitOnB},
    {"split_mode_never_seen", kSplitOnA, "x", "RPRT -11\n", ""},
    {"get_freq_half_received_answer_not_read", kOnA, "f", "14250000\n", "",
     [](ClientAnswers& r) { Arriving(r, "IF0000703"); }},
    {"get_split_freq_on", kSplitOnA, "i", "7050000\n", "",
     [](ClientAnswers& r) { Complete(r, "FB00007050000"); }},
    {"get_split_freq_never_seen", kSplitOnA, "i", "RPRT -11\n", ""},
    {"get_rit_on", kRitOn, "j", "120\n", ""},
    {"get_rit_off", kXitOn, "j", "0\n", ""},
    {"get_xit_on", kXitOn, "z", "-100\n", ""},
    {"get_xit_off", kRitOn, "z", "0\n", ""},
    {"strength_none_yet", kOnA, "l STRENGTH", "RPRT -11\n", ""},
    {"strength_s9", kOnA, "l STRENGTH", "0\n", "", [](ClientAnswers& r) { Complete(r, "SM0015"); }},
    {"strength_s0", kOnA, "l STRENGTH", "-54\n", "",
     [](ClientAnswers& r) { Complete(r, "SM0000"); }},
    {"strength_top", kOnA, "l STRENGTH", "60\n", "",
     [](ClientAnswers& r) { Complete(r, "SM0030"); }},
    {"swr_none_yet", kOnA, "l SWR", "RPRT -11\n", ""},
    {"swr_flat", kOnA, "l SWR", "1.00\n", "", [](ClientAnswers& r) { Complete(r, "RM10000"); }},
    {"swr_two", kOnA, "l SWR", "2.00\n", "", [](ClientAnswers& r) { Complete(r, "RM10014"); }},
    {"swr_from_another_meter", kOnA, "l SWR", "RPRT -1\n", "",
     [](ClientAnswers& r) { Complete(r, "RM20014"); }},
    {"alc_half", kOnA, "l ALC", "0.50\n", "", [](ClientAnswers& r) { Complete(r, "RM30015"); }},
    {"alc_from_the_swr_meter", kOnA, "l ALC", "RPRT -1\n", "",
     [](ClientAnswers& r) { Complete(r, "RM10015"); }},
    {"level_not_here", kOnA, "l AF", "RPRT -11\n", ""},
    {"level_extended", kOnA, "+l STRENGTH", "get_level: STRENGTH\nLevel Value: 0\nRPRT 0\n", "",
     [](ClientAnswers& r) { Complete(r, "SM0015"); }},
    {"chk_vfo", kOnA, "\\chk_vfo", "0\n", ""},
    {"powerstat", kOnA, "\\get_powerstat", "1\n", ""},
    {"lock_mode", kOnA, "\\get_lock_mode", "0\nRPRT 0\n", ""},
};

// Each command string ends in "IF;", whose answer shows whether the set took effect. A frequency
// set on a VFO that the status answer does not name is read back by its own command as well: with
// B transmitting, a set on A adds "fa;", but a set on B needs no "fb;". Width 0 asks for the
// mode's normal filter and -1 leaves the filters alone; 2400 takes the nearest width, 2700.
// Filters already in place are not sent again. Offsets are rounded to 20 Hz clicks: 29 becomes one
// "ru;", and 9990 would need about 500 clicks and is refused.
const std::vector<Case> kSets = {
    {"set_freq_a", kOnA, "F 7074000", "", "FA00007074000;IF;"},
    {"set_freq_decimal", kOnA, "F 7074000.000000", "", "FA00007074000;IF;"},
    {"set_freq_b", kOnB, "F 7074000", "", "FB00007074000;IF;"},
    {"set_freq_receiver_while_transmitting_split", kSplitOnA, "F 14074000", "",
     "FA00014074000;fa;IF;", TransmitOnB},
    {"set_freq_long_extended", kOnA, "+\\set_freq 3573000", "", "FA00003573000;IF;"},
    {"set_freq_on_memory", kOnMemory, "F 7074000", "RPRT -11\n", ""},
    {"set_freq_below_range", kOnA, "F 29999", "RPRT -1\n", ""},
    {"set_freq_above_range", kOnA, "F 30000001", "RPRT -1\n", ""},
    {"set_freq_not_a_number", kOnA, "F 7o74000", "RPRT -1\n", ""},
    {"set_freq_negative", kOnA, "F -7074000", "RPRT -1\n", ""},
    {"set_freq_huge", kOnA, "F 99999999999999999999", "RPRT -1\n", ""},
    {"set_freq_dots", kOnA, "F 7.0.7", "RPRT -1\n", ""},
    {"set_freq_missing", kOnA, "F", "RPRT -1\n", ""},
    {"set_freq_extra", kOnA, "F 7074000 VFOA", "RPRT -1\n", ""},
    {"set_mode_normal_filters_not_known", kOnA, "M USB 0", "", "md2;FL007007;fl;IF;"},
    {"set_mode_normal_filters_already", kOnA, "M USB 0", "", "md2;IF;",
     [](ClientAnswers& r) { Complete(r, "FL007007"); }},
    {"set_mode_nearest_filter", kOnA, "M LSB 2400", "", "md1;IF;",
     [](ClientAnswers& r) { Complete(r, "FL007007"); }},
    {"set_mode_narrow_filter", kOnA, "M CW 500", "", "md3;FL009009;fl;IF;",
     [](ClientAnswers& r) { Complete(r, "FL007007"); }},
    {"set_mode_narrowest_filter", kOnA, "M CW 100", "", "md3;FL010009;fl;IF;",
     [](ClientAnswers& r) { Complete(r, "FL007007"); }},
    {"set_mode_wide_filter", kOnA, "M AM 6000", "", "md5;FL002005;fl;IF;",
     [](ClientAnswers& r) { Complete(r, "FL007007"); }},
    {"set_mode_cw_normal", kOnA, "M CW 0", "", "md3;FL009009;fl;IF;",
     [](ClientAnswers& r) { Complete(r, "FL007007"); }},
    {"set_mode_filters_unchanged", kOnA, "M USB -1", "", "md2;IF;"},
    {"set_mode_data", kOnA, "M PKTUSB -1", "", "md2;IF;"},
    {"set_mode_each", kOnA, "M RTTY -1", "", "md6;IF;"},
    {"set_mode_am", kOnA, "M AM -1", "", "md5;IF;"},
    {"set_mode_fm", kOnA, "M FM -1", "", "md4;IF;"},
    {"set_mode_cw", kOnA, "M CW -1", "", "md3;IF;"},
    {"set_mode_cw_reverse", kOnA, "M CWR -1", "", "md7;IF;"},
    {"set_mode_rtty_reverse", kOnA, "M RTTYR -1", "", "md9;IF;"},
    {"set_mode_not_offered", kOnA, "M WFM 0", "RPRT -1\n", ""},
    {"set_mode_passband_below_no_change", kOnA, "M USB -2", "RPRT -1\n", ""},
    {"set_mode_bad_passband", kOnA, "M USB wide", "RPRT -1\n", ""},
    {"set_mode_no_passband", kOnA, "M USB", "RPRT -1\n", ""},
    {"set_vfo_b", kOnA, "V VFOB", "", "fr1;IF;"},
    {"set_vfo_a", kOnB, "V VFOA", "", "fr0;IF;"},
    {"set_vfo_memory", Parts([](IfParts& p) { p.channel = "05"; }), "V MEM", "", "mr0 05;fr2;IF;"},
    {"set_vfo_current", kOnA, "V currVFO", "RPRT 0\n", ""},
    {"set_vfo_already_there", kOnA, "V VFOA", "RPRT 0\n", ""},
    {"set_vfo_keeps_split", kSplitOnA, "V VFOB", "", "fr1;ft0;IF;"},
    {"set_vfo_memory_keeps_split", kSplitOnA, "V MEM", "", "mr1 00;fr2;ft1;IF;"},
    // Line noise in the report's channel never goes back out to the radio.
    {"set_vfo_memory_noise_in_the_channel", Parts([](IfParts& p) { p.channel = "\x01\x0D"; }),
     "V MEM", "", "fr2;IF;"},
    {"set_vfo_while_transmitting", kTransmitting, "V VFOB", "RPRT -11\n", ""},
    {"set_vfo_unknown", kOnA, "V VFOC", "RPRT -1\n", ""},
    {"ptt_on", kOnA, "T 1", "", "tx;IF;"},
    {"ptt_on_data", kOnA, "T 3", "", "tx;IF;"},
    {"ptt_off", kTransmitting, "T 0", "", "rx;IF;"},
    {"ptt_on_already", kTransmitting, "T 1", "RPRT 0\n", ""},
    {"ptt_off_receiving_already", kOnA, "T 0", "", "rx;IF;"},
    {"ptt_bad", kOnA, "T 4", "RPRT -1\n", ""},
    {"split_on_b", kOnA, "S 1 VFOB", "", "ft1;IF;"},
    {"split_off_already", kOnB, "S 0 VFOA", "RPRT 0\n", ""},
    {"split_off_back_to_receive", kSplitOnA, "S 0 VFOB", "", "ft0;IF;"},
    {"split_on_already", kSplitOnA, "S 1 VFOB", "RPRT 0\n", ""},
    {"split_bad_flag", kOnA, "S 2 VFOB", "RPRT -1\n", ""},
    {"split_bad_vfo", kOnA, "S 1 Sub", "RPRT -1\n", ""},
    {"split_freq_on_tx_vfo", kSplitOnA, "I 7050000", "", "FB00007050000;fb;IF;"},
    {"split_freq_without_split_leaves_the_receiver", kOnA, "I 7050000", "", "FB00007050000;fb;IF;"},
    {"split_freq_from_b", kOnB, "I 7050000", "", "FA00007050000;fa;IF;"},
    {"split_freq_while_transmitting_on_it", kSplitOnA, "I 7051000", "", "FB00007051000;IF;",
     TransmitOnB},
    {"split_freq_on_memory", kOnMemory, "I 7050000", "RPRT -11\n", ""},
    {"split_mode_as_it_stands", kSplitOnA, "X LSB -1", "RPRT 0\n", "", TransmitOnB},
    {"split_mode_would_move_the_receiver", kSplitOnA, "X USB -1", "RPRT -11\n", "", TransmitOnB},
    {"split_mode_never_seen_refused", kSplitOnA, "X USB -1", "RPRT -11\n", ""},
    {"split_mode_bad", kSplitOnA, "X WFM -1", "RPRT -1\n", ""},
    {"rit_up", kOnA, "J 100", "", "ru;ru;ru;ru;ru;rt1;IF;"},
    {"rit_zero", kRitOn, "J 0", "", "rc;rt0;IF;"},
    {"rit_through_clear", kRitOn, "J -40", "", "rc;rd;rd;IF;"},
    {"rit_direct", kRitOn, "J 160", "", "ru;ru;IF;"},
    {"rit_rounded", kOnA, "J 29", "", "ru;rt1;IF;"},
    {"rit_out_of_range", kOnA, "J 99999", "RPRT -1\n", ""},
    {"rit_too_many_clicks", kOnA, "J 9990", "RPRT -1\n", ""},
    {"xit_up", kOnA, "Z 60", "", "ru;ru;ru;xt1;IF;"},
    {"xit_zero", kXitOn, "Z 0", "", "rc;xt0;IF;"},
};

// What the server offers, as the lists and the short answers of several
// values give it, in both forms; nothing of it goes to the radio.
const std::vector<Case> kLists = {
    {"vfo_list", kOnA, "V ?", "VFOA VFOB MEM \nRPRT 0\n", ""},
    {"vfo_list_extended", kOnA, "+V ?", "set_vfo: ?\nVFOA VFOB MEM \nRPRT 0\n", ""},
    {"vfo_list_one_line", kOnA, ";V ?", "set_vfo: ?;VFOA VFOB MEM \nRPRT 0\n", ""},
    {"mode_list", kOnA, "M ?", "AM CW USB LSB RTTY FM CWR RTTYR \nRPRT 0\n", ""},
    {"mode_list_extended", kOnA, "+M ?", "set_mode: ?\nAM CW USB LSB RTTY FM CWR RTTYR \nRPRT 0\n",
     ""},
    {"levels_read", kOnA, "l ?", "SWR ALC STRENGTH \n", ""},
    {"levels_read_extended", kOnA, "+l ?", "get_level: ?\nSWR ALC STRENGTH \nRPRT 0\n", ""},
    {"levels_set_none", kOnA, "L ?", "\nRPRT 0\n", ""},
    {"level_set_not_offered", kOnA, "L AF 0.5", "RPRT -11\n", ""},
    {"functions_set_none", kOnA, "U ?", "\nRPRT 0\n", ""},
    {"functions_read_none", kOnA, "u ?", "\n", ""},
    {"function_set_not_offered", kOnA, "U LOCK 1", "RPRT -11\n", ""},
    {"function_read_not_offered", kOnA, "u LOCK", "RPRT -1\n", ""},
    {"function_read_not_offered_extended", kOnA, "+u LOCK", "get_func: LOCK\nRPRT -1\n", ""},
    {"function_read_without_name", kOnA, "u", "RPRT -1\n", ""},
    {"vfo_list_long", kOnA, "\\get_vfo_list", "VFOA VFOB MEM \n", ""},
    {"vfo_list_long_extended", kOnA, "+\\get_vfo_list",
     "get_vfo_list:\nVFOs: VFOA VFOB MEM \nRPRT 0\n", ""},
    {"vfo_info_current", kOnA, "\\get_vfo_info VFOA", "14250000\nUSB\n0\n0\n0\n", ""},
    {"vfo_info_current_by_name", kSplitOnA, "\\get_vfo_info currVFO", "14250000\nUSB\n2700\n1\n0\n",
     "", [](ClientAnswers& r) { Complete(r, "FL007002"); }},
    {"vfo_info_extended", kOnA, "+\\get_vfo_info VFOA",
     "get_vfo_info: VFOA\nFreq: 14250000\nMode: USB\nWidth: 0\nSplit: 0\nSatMode: 0\nRPRT 0\n", ""},
    // The VFO not shown now, as the radio last reported it.
    {"vfo_info_of_the_other_vfo", kOnA, "\\get_vfo_info VFOA", "14250000\nUSB\n0\n0\n0\n", "",
     [](ClientAnswers& r) {
       // B is now the VFO in use, and its report must not overwrite what was noted for A: the
       // expected 14250000 and USB come from the first answer.
       Hear(r, Parts([](IfParts& p) {
              p.function = '1';
              p.mode = '1';
              p.frequency = "00007050000";
            }));
     }},
    {"vfo_info_never_reported", kOnA, "\\get_vfo_info VFOB", "RPRT -11\n", ""},
    // A frequency read of VFO B gives no mode: still not all of it.
    {"vfo_info_frequency_without_mode", kOnA, "\\get_vfo_info VFOB", "RPRT -11\n", "",
     [](ClientAnswers& r) { Complete(r, "FB00007050000"); }},
    {"vfo_info_memory", kOnMemory, "\\get_vfo_info MEM", "14250000\nUSB\n0\n0\n0\n", ""},
    {"vfo_info_list", kOnA, "\\get_vfo_info ?", "VFOA VFOB MEM \n", ""},
    {"vfo_info_no_such_vfo", kOnA, "\\get_vfo_info VFOC", "RPRT -1\n", ""},
    {"vfo_info_without_vfo", kOnA, "\\get_vfo_info", "RPRT -1\n", ""},
    {"configuration", kOnA, "\\dump_conf", "model: TS-450S\nRPRT 0\n", ""},
    {"configuration_short", kOnA, "3", "model: TS-450S\nRPRT 0\n", ""},
    {"configuration_extended", kOnA, "+\\dump_conf", "dump_conf:\nmodel: TS-450S\nRPRT 0\n", ""},
    {"memory_channel", kOnMemory, "e", "5\n", ""},
    {"memory_channel_blank_behind", kOnMemory, "e ", "5\n", ""},
    {"memory_channel_extended", kOnMemory, "+\\get_mem", "get_mem:\nMemory#: 5\nRPRT 0\n", ""},
    {"memory_channel_on_a_vfo", kOnA, "e", "0\n", ""},
    {"memory_channel_noise", Parts([](IfParts& p) { p.channel = "\x01\x0D"; }), "e", "RPRT -11\n",
     ""},
};

// Requests outside the protocol's offer, and lines that are no request. The noise row gives its
// length of 4 explicitly, because a string built from the bare literal would end at the zero byte
// and lose the "z" behind it.
const std::vector<Case> kOthers = {
    {"unknown_letter", kOnA, "b", "RPRT -11\n", ""},
    {"raw_pass_through", kOnA, "w FA00007000000;", "RPRT -11\n", ""},
    {"raw_pass_through_long", kOnA, "\\send_cmd FA00007000000;", "RPRT -11\n", ""},
    {"unknown_long", kOnA, "\\set_powerstat 0", "RPRT -11\n", ""},
    {"unknown_extended", kOnA, "+\\foo", "foo:\nRPRT -11\n", ""},
    {"set_reply_extended_refused", kOnMemory, "+F 7074000", "set_freq: 7074000\nRPRT -11\n", ""},
    {"get_with_argument", kOnA, "f VFOA", "RPRT -1\n", ""},
    {"blank_line", kOnA, "   ", "", ""},
    {"binary_noise", kOnA, std::string("\x01\xff\x00z", 4), "RPRT -11\n", ""},
    {"quit", kOnA, "q", "RPRT 0\n", ""},
};

// The row's name becomes part of the test's name, so within a table it must be unique and consist
// of letters, digits and underscores; GoogleTest stops at registration otherwise.
INSTANTIATE_TEST_SUITE_P(Gets, Requests, ::testing::ValuesIn(kGets),
                         [](const auto& param_info) { return param_info.param.name; });
// Each table has a prefix of its own, so the same row name in two tables would not clash.
INSTANTIATE_TEST_SUITE_P(Sets, Requests, ::testing::ValuesIn(kSets),
                         [](const auto& param_info) { return param_info.param.name; });
INSTANTIATE_TEST_SUITE_P(Lists, Requests, ::testing::ValuesIn(kLists),
                         [](const auto& param_info) { return param_info.param.name; });
INSTANTIATE_TEST_SUITE_P(Others, Requests, ::testing::ValuesIn(kOthers),
                         [](const auto& param_info) { return param_info.param.name; });

// The reply to "q" is checked in the table above; here it is the close flag, which must be set for
// both spellings and for no ordinary get.
TEST(RigProtocol, QuitClosesTheConnection) {
  EXPECT_TRUE(AnswerRequest("q", StateOf(kOnA), true).close);
  EXPECT_TRUE(AnswerRequest("\\quit", StateOf(kOnA), true).close);
  EXPECT_FALSE(AnswerRequest("f", StateOf(kOnA), true).close);
}

// While something on its way may still change what the radio reports, a set
// that matches the last report goes all the same: above all "rx;", so the
// radio is never left transmitting.
TEST(RigProtocol, WhileTheLineMayStillChangeTheStateNoSetIsSkipped) {
  // With a plain true, sets are taken but the line does not count as settled. Several rows repeat
  // table cases that are answered "RPRT 0" there: "V VFOA" on A now sends "fr0;". Turning split
  // off on B sends "ft1;", which puts the transmitter back on the receiving VFO, B.
  const struct {
    IfParts radio;
    const char* request;
    std::string radio_commands;
  } cases[] = {
      {kOnA, "T 0", "rx;IF;"},
      {kTransmitting, "T 1", "tx;IF;"},
      {kOnA, "V VFOA", "fr0;IF;"},
      {kOnB, "S 0 VFOA", "ft1;IF;"},
      {kSplitOnA, "S 1 VFOB", "ft1;IF;"},
      {kOnA, "M USB 0", "md2;FL007007;fl;IF;"},
      // The offset from zero, as the offset may have moved meanwhile.
      {kRitOn, "J 160", "rc;ru;ru;ru;ru;ru;ru;ru;ru;rt1;IF;"},
      {kOnA, "J 0", "rc;rt0;IF;"},
  };
  for (const auto& c : cases) {
    // A new record for each row, so no row sees what another has noted.
    ClientAnswers radio = StateOf(c.radio);
    // The filters are already the normal ones for USB. On a settled line "M USB 0" would therefore
    // leave out the "FL" command; here it has to appear all the same.
    Complete(radio, "FL007007");
    const RigOutcome outcome = AnswerRequest(c.request, radio, true);
    EXPECT_EQ(outcome.reply, "") << c.request;
    // For 160 the eight clicks are counted from zero after "rc;", 160 / 20, and not the two that
    // would lead on from +120. "rt1;" goes out too, although the last report has RIT on.
    EXPECT_EQ(outcome.radio_commands, c.radio_commands) << c.request;
  }
}

// A false here means no set can go out. The refusal must come at once as a reply, since no report
// would ever arrive to complete a waiting set.
TEST(RigProtocol, SetsAreRefusedAtOnceWhenTheProgramCannotSendThem) {
  for (const char* set : {"F 7074000", "M USB 0", "V VFOB", "T 1", "S 1 VFOB", "J 100"}) {
    // The radio's state is known, so the refusal comes from the flag and not from a missing
    // report.
    const RigOutcome outcome = AnswerRequest(set, StateOf(kOnA), false);
    EXPECT_EQ(outcome.reply, "RPRT -11\n") << set;
    EXPECT_EQ(outcome.radio_commands, "") << set;
  }
}

TEST(RigProtocol, BeforeTheRadioAnsweredGetsAndSetsAreNotAvailable) {
  // A record without any answer. Gets must refuse instead of giving out empty or zero values, and
  // sets are refused as well, although they are allowed here; even the power state, answered 1
  // once a report is known, is not claimed yet.
  const ClientAnswers nothing;
  for (const char* request :
       {"f", "m", "v", "t", "s", "i", "j", "z", "F 7074000", "T 1", "\\get_powerstat"})
    EXPECT_EQ(AnswerRequest(request, nothing, true).reply, "RPRT -11\n") << request;
  // Needs nothing from the radio, so it is answered even now.
  EXPECT_EQ(AnswerRequest("\\chk_vfo", nothing, true).reply, "0\n");
  // What the server offers is known before the radio has said anything.
  EXPECT_EQ(AnswerRequest("V ?", nothing, true).reply, "VFOA VFOB MEM \nRPRT 0\n");
  EXPECT_EQ(AnswerRequest("\\get_vfo_list", nothing, true).reply, "VFOA VFOB MEM \n");
  // The capability and state dumps describe what the server offers, which does not depend on a
  // report.
  EXPECT_TRUE(AnswerRequest("\\dump_caps", nothing, true).reply.ends_with("RPRT 0\n"));
  // These read the current channel, VFO or frequencies, so they have to wait for the first report.
  for (const char* request : {"e", "\\get_vfo_info VFOA", "\\get_rig_info"})
    EXPECT_EQ(AnswerRequest(request, nothing, true).reply, "RPRT -11\n") << request;
  // The opening line is the protocol version, so a client can read the dump before the radio has
  // answered.
  EXPECT_TRUE(AnswerRequest("\\dump_state", nothing, true).reply.starts_with("1\n"));
}

// A meter level asks the radio for a reading when the server allows one, and
// is answered again once it has come; otherwise from the last reading.
TEST(RigProtocol, MeterLevelsAskForAFreshReadingWhenAllowed) {
  // The two meters have separate permissions, and context opens one, the other or both. A fresh
  // reading is expected only when the permission fits the level asked for.
  struct MeterCase {
    const char* request;
    RigContext context;
    std::string radio_commands;
    // The kind of answer that completes the get. Information is what an outcome carries when no
    // special answer is awaited, as for "f".
    Report report;
  };
  // The fourth and fifth rows cross the permissions: leave to read the S-meter must not send "rm;"
  // for SWR, nor the other way round. An unknown level such as AF sends nothing even with both.
  const MeterCase cases[] = {
      {"l STRENGTH", {.read_s_meter = true}, "sm;", Report::SMeter},
      {"l SWR", {.read_meter = true}, "rm;", Report::Meter},
      {"+l ALC", {.read_meter = true}, "rm;", Report::Meter},
      {"l STRENGTH", {.read_meter = true}, "", Report::Information},
      {"l SWR", {.read_s_meter = true}, "", Report::Information},
      {"l AF", {.read_s_meter = true, .read_meter = true}, "", Report::Information},
      {"f", {.read_s_meter = true, .read_meter = true}, "", Report::Information},
  };
  for (const MeterCase& c : cases) {
    // The record holds no meter reading, so a row without a command is answered from what is
    // there, which for the levels means a refusal.
    const RigOutcome outcome = AnswerRequest(c.request, StateOf(kOnA), c.context);
    EXPECT_EQ(outcome.radio_commands, c.radio_commands) << c.request;
    EXPECT_EQ(outcome.report, c.report) << c.request;
    // The request is handed back as it came, "+" included, so that it can be asked again in the
    // same form once the reading is in; it is empty when the reply is already final.
    EXPECT_EQ(outcome.get_line, c.radio_commands.empty() ? "" : c.request) << c.request;
    // Exactly one of the two is filled: either a reply now or a command to wait for.
    EXPECT_EQ(outcome.reply.empty(), !c.radio_commands.empty()) << c.request;
  }
  // Before the radio has answered at all nothing is asked of it.
  EXPECT_EQ(AnswerRequest("l STRENGTH", ClientAnswers{}, RigContext{.read_s_meter = true}).reply,
            "RPRT -11\n");
}

// The transmit VFO's frequency not reported yet: read from the radio for the
// get when the server allows it, else not available.
TEST(RigProtocol, AVfoNotReportedYetIsReadForTheGet) {
  // On A without split, the split frequency is that of the other VFO, B, which no answer has
  // reported yet; hence "fb;".
  const RigOutcome read = AnswerRequest("i", StateOf(kOnA), RigContext{.read_vfo = true});
  EXPECT_EQ(read.radio_commands, "fb;");
  EXPECT_EQ(read.get_line, "i");
  // Vfo and not Information: the get waits for the VFO's own answer, since a status answer names
  // only the VFO in use.
  EXPECT_EQ(read.report, Report::Vfo);
  EXPECT_EQ(AnswerRequest("i", StateOf(kOnA), RigContext{}).reply, "RPRT -11\n");
  ClientAnswers known = StateOf(kOnA);
  // Once B's frequency is known it is answered from the record, although a reading would be
  // allowed.
  Complete(known, "FB00007050000");
  EXPECT_EQ(AnswerRequest("i", known, RigContext{.read_vfo = true}).reply, "7050000\n");
  // A memory channel has no other VFO to read, so even with permission nothing is sent.
  EXPECT_EQ(AnswerRequest("i", StateOf(kOnMemory), RigContext{.read_vfo = true}).radio_commands,
            "");
}

// Several requests on one line are each answered, in the line's form.
TEST(RigProtocol, ALineOfSeveralRequestsIsTakenApart) {
  using Lines = std::vector<std::string>;
  // The number of arguments a command takes decides where the next request starts: "F" takes one,
  // so "F 7074000 f" is two requests, and "M" takes two, so "M USB 0 T 1" splits before the "T". A
  // prefix such as "+" belongs to the whole line and is repeated on each part, because every part
  // is answered separately.
  const struct {
    const char* line;
    Lines requests;
  } cases[] = {
      {"fm", {"f", "m"}},
      {"f;m", {"f", "m"}},
      {"+f v", {"+f", "+v"}},
      {"F 7074000 f", {"F 7074000", "f"}},
      {"M USB 0 T 1", {"M USB 0", "T 1"}},
      {"\\dump_state f", {"\\dump_state", "f"}},
      {"f \\get_vfo_info VFOA", {"f", "\\get_vfo_info VFOA"}},
      {"F 7074000", {"F 7074000"}},
      {"V ?", {"V ?"}},
      // A "?" asks for a list and ends its request.
      {"M ? f", {"M ?", "f"}},
      {"+l ? \\get_vfo_list", {"+l ?", "+\\get_vfo_list"}},
      {"U ? u ?", {"U ?", "u ?"}},
      {"\\get_lock_mode", {"\\get_lock_mode"}},
      // More than 16 is no script's line: one request, answered once.
      {"xxxxxxxxxxxxxxxxx", {"xxxxxxxxxxxxxxxxx"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitRigLine(c.line), c.requests) << c.line;
}

// The meter the radio reads out is the one selected on it: once a reading
// shows another, the line is not asked again.
TEST(RigProtocol, AnotherMeterSelectedIsNotReadAgain) {
  // The digit 2 in "RM20010" stands for neither SWR (1) nor ALC (3). Asking again would bring the
  // same meter, so both levels answer RPRT -1 without a command, although a reading is allowed.
  ClientAnswers compression = StateOf(kOnA);
  Complete(compression, "RM20010");
  const RigContext may_read{.read_meter = true};
  for (const char* level : {"l SWR", "l ALC"}) {
    const RigOutcome outcome = AnswerRequest(level, compression, may_read);
    EXPECT_EQ(outcome.radio_commands, "") << level;
    EXPECT_EQ(outcome.reply, "RPRT -1\n") << level;
  }
  // With the SWR meter selected, the SWR level may ask for a fresh reading, while the ALC level
  // still may not.
  ClientAnswers swr = StateOf(kOnA);
  Complete(swr, "RM10003");
  EXPECT_EQ(AnswerRequest("l SWR", swr, may_read).radio_commands, "rm;");
  EXPECT_EQ(AnswerRequest("l ALC", swr, may_read).radio_commands, "");
}

// Both VFOs in one answer, closed by the CRC-32 of the lines before it (the
// figures computed apart from this code) and a blank line.
TEST(RigProtocol, RigInformationGivesBothVfos) {
  // The record is built in steps, because a status answer tells of one VFO only and the reply
  // needs frequency and mode of both.
  ClientAnswers split = StateOf(kSplitOnA);
  // There is one filter answer for the radio, so the 2700 it gives appears as the width on both
  // VFO lines.
  Complete(split, "FL007002");
  Hear(split, Parts([](IfParts& p) {
         p.function = '1';
         p.mode = '1';
         p.frequency = "00007050000";
       }));
  // Repeats the first report, since the answer about B left B receiving with split off. Without
  // this line the reply would have RX=1 on B and Split=0.
  Hear(split, kSplitOnA);
  // The checksum covers the program name and version lines too, so a change to either needs a new
  // figure, here and in the single-VFO text below.
  const std::string both =
      "VFO=VFOA Freq=14250000 Mode=USB Width=2700 RX=1 TX=0\n"
      "VFO=VFOB Freq=7050000 Mode=LSB Width=2700 RX=0 TX=1\n"
      "Split=1 SatMode=0\nRig=TS-450S\nApp=HALVERIN\nVersion=20210506 1.0.0\n"
      "CRC=0x8416764f\n\n";
  EXPECT_EQ(AnswerRequest("\\get_rig_info", split, true).reply, both);
  // The extended form puts its heading before and its code after the same text, so the checksum
  // stays as it was.
  EXPECT_EQ(AnswerRequest("+\\get_rig_info", split, true).reply,
            "get_rig_info:\n" + both + "RPRT 0\n");
  // VFO B never reported: nothing made up for it.
  EXPECT_EQ(AnswerRequest("\\get_rig_info", StateOf(kOnA), true).reply,
            "VFO=VFOA Freq=14250000 Mode=USB Width=0 RX=1 TX=1\n"
            "VFO=VFOB Freq=0 Mode=None Width=0 RX=0 TX=0\n"
            "Split=0 SatMode=0\nRig=TS-450S\nApp=HALVERIN\nVersion=20210506 1.0.0\n"
            "CRC=0x36e5a543\n\n");
}

// The modes by every name they go by, then the widths the client library
// reads from the filter list of dump_state for each.
TEST(RigProtocol, ModesWithTheirBandwidths) {
  // Narrow is 270 Hz for every mode, and Wide is the next width above Normal among 270, 500, 2700,
  // 6000 and 12000: CW goes from 500 Hz to 2.7 kHz and AM from 6 to 12 kHz. Nothing lies above
  // FM's 12 kHz, so its Wide is 0.0 Hz. The first line also gives the second spellings CW-R and
  // RTTY-R, which the short mode list leaves out.
  const std::string modes =
      "AM CW USB LSB RTTY FM CWR CW-R RTTYR RTTY-R\nBandwidths:"
      "\n\tAM\tNormal: 6.0000 kHz,\tNarrow: 270.0 Hz,\tWide: 12.0000 kHz"
      "\n\tCW\tNormal: 500.0 Hz,\tNarrow: 270.0 Hz,\tWide: 2.7000 kHz"
      "\n\tUSB\tNormal: 2.7000 kHz,\tNarrow: 270.0 Hz,\tWide: 6.0000 kHz"
      "\n\tLSB\tNormal: 2.7000 kHz,\tNarrow: 270.0 Hz,\tWide: 6.0000 kHz"
      "\n\tRTTY\tNormal: 500.0 Hz,\tNarrow: 270.0 Hz,\tWide: 2.7000 kHz"
      "\n\tFM\tNormal: 12.0000 kHz,\tNarrow: 270.0 Hz,\tWide: 0.0 Hz"
      "\n\tCWR\tNormal: 500.0 Hz,\tNarrow: 270.0 Hz,\tWide: 2.7000 kHz"
      "\n\tRTTYR\tNormal: 500.0 Hz,\tNarrow: 270.0 Hz,\tWide: 2.7000 kHz\n";
  EXPECT_EQ(AnswerRequest("\\get_modes", StateOf(kOnA), true).reply, modes);
  // The heading line is followed by the label "Modes:" on the same line as the first names.
  EXPECT_EQ(AnswerRequest("+\\get_modes", StateOf(kOnA), true).reply,
            "get_modes:\nModes: " + modes + "RPRT 0\n");
  // Each name listed is one a set takes.
  for (const char* mode : {"CW-R", "RTTY-R"})
    EXPECT_NE(AnswerRequest(std::string("M ") + mode + " -1", StateOf(kOnA),
                            RigContext{.sets_taken = true, .line_settled = true})
                  .radio_commands,
              "")
        << mode;
}

// Gives the lines without their line ends. Empty lines are kept, so an index matches the position
// in the dump; text behind the last line end is dropped.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  // The condition sets end before the body or the step reads it, and the loop stops when no
  // further line end is found.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The capability dump says what dump_state says: the same modes, VFOs,
// levels, no function; as a command the protocol gives no output for, it
// ends in its code in the default form too.
TEST(RigProtocol, CapabilityDumpAgreesWithTheState) {
  const std::string caps = AnswerRequest("\\dump_caps", StateOf(kOnA), true).reply;
  const std::vector<std::string> lines = LinesOf(caps);
  // Must stop the test when it fails: front() and back() may not be called on an empty vector.
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ(lines.front(), "Caps dump for model: 2");
  EXPECT_EQ(lines.back(), "RPRT 0");
  // The short command "1" is the same request as the long name.
  EXPECT_EQ(AnswerRequest("\\dump_caps", StateOf(kOnA), true).reply,
            AnswerRequest("1", StateOf(kOnA), true).reply);
  // Compares whole lines, so tabs and a blank at the end count, but the position in the dump does
  // not.
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Lists end in a blank after their last entry, and an empty list leaves just the label and a
  // blank; the strings here must keep those blanks.
  for (const char* line : {"Model name:\tTS-450S",
                           "Mfg name:\tKenwood",
                           "PTT type:\tRig capable",
                           "Has targetable VFO: Y",
                           "Max RIT: -2.0kHz/+2.0kHz",
                           "Get functions: ",
                           "Set functions: ",
                           "Get level: SWR(1..5/0) ALC(0..1/0) STRENGTH(-54..60/0) ",
                           "Set level: ",
                           "Mode list: AM CW USB LSB RTTY FM CWR RTTYR ",
                           "VFO list: VFOA VFOB MEM ",
                           "\t1800000 Hz - 2000000 Hz",
                           "\t\tLow power: 5 W, High power: 100 W",
                           "\t30000 Hz - 30000000 Hz",
                           "\t10.0 Hz:   \tAM CW USB LSB RTTY FM CWR RTTYR ",
                           "\t2.7000 kHz:   \tUSB LSB ",
                           "Write delay: 0mS, timeout 5000mS, 0 retry",
                           "Can set Frequency:\tY",
                           "Can set Func:\tN",
                           "Can get Level:\tY",
                           "Can set Level:\tN"})
    EXPECT_TRUE(has(line)) << line;
  // The modes and levels of dump_state, by the protocol's bit values.
  const std::vector<std::string> state =
      LinesOf(AnswerRequest("\\dump_state", StateOf(kOnA), true).reply);
  // The mask adds one bit per mode: AM 0x1, CW 0x2, USB 0x4, LSB 0x8, RTTY 0x10, FM 0x20, CWR 0x80
  // and RTTYR 0x100 give 0x1bf. The gap at 0x40 is wide FM, which a set refuses.
  EXPECT_NE(state[3].find(" 0x1bf "), std::string::npos);  // AM CW USB LSB RTTY FM CWR RTTYR
  EXPECT_EQ(state[33], "0x0");                             // functions read
  // Three bits, 28 to 30, in the order SWR, ALC, STRENGTH.
  EXPECT_EQ(state[35], "0x70000000");                      // SWR ALC STRENGTH
  // Only the heading is added: the dump ends in its code in both forms, and a second "RPRT 0" must
  // not follow.
  EXPECT_EQ(AnswerRequest("+\\dump_caps", StateOf(kOnA), true).reply, "dump_caps:\n" + caps);
}

TEST(RigProtocol, SetRepliesComeInTheFormAsked) {
  // The heading gives the command's long name and the arguments as they were sent. It is part of
  // all the endings, so a client can tell which set a late reply belongs to.
  const RigOutcome outcome = AnswerRequest("+M USB 0", StateOf(kOnA), true);
  EXPECT_EQ(outcome.done_reply, "set_mode: USB 0\nRPRT 0\n");
  EXPECT_EQ(outcome.late_reply, "set_mode: USB 0\nRPRT -5\n");
  // The character in front of the request takes the place of the line ends inside the reply; the
  // last one stays a line end.
  EXPECT_EQ(AnswerRequest("|T 1", StateOf(kOnA), true).done_reply, "set_ptt: 1|RPRT 0\n");
}

TEST(RigProtocol, DumpStateDescribesTheTransceiver) {
  const std::string dump = AnswerRequest("\\dump_state", StateOf(kOnA), true).reply;
  std::vector<std::string> lines;
  // Lines are kept with their position, empty ones too, because the checks below go by index.
  for (std::size_t start = 0, end; (end = dump.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(dump.substr(start, end - start));
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[0], "1");  // protocol version
  // Receive: 30 kHz to 30 MHz, the eight modes (AM CW USB LSB RTTY FM CWR RTTYR), VFO A, B
  // and memory.
  EXPECT_EQ(lines[3], "30000.000000 30000000.000000 0x1bf -1 -1 0x10000003 0x1");
  // A row of zeros closes the list of receive ranges; the transmit ranges follow directly.
  EXPECT_EQ(lines[4], "0 0 0 0 0 0 0");
  EXPECT_EQ(lines[5], "1800000.000000 2000000.000000 0x1bf 5000 100000 0x10000003 0x1");
  EXPECT_EQ(lines[13], "28000000.000000 29700000.000000 0x1bf 5000 100000 0x10000003 0x1");
  EXPECT_EQ(lines[14], "0 0 0 0 0 0 0");
  // Filters: the normal one of each mode first, then every width the sets choose from.
  const std::vector<std::string> filters(lines.begin() + 17, lines.begin() + 27);
  // The masks use the same bits as the mode lists: 0xc is USB and LSB, and 0x192 is CW, RTTY, CWR
  // and RTTYR. A client takes the first entry that has its mode as the normal width, so the four
  // single entries must stay ahead of the 0x1bf rows that hold every mode. The closing "0 0" is
  // part of the ten lines.
  EXPECT_EQ(filters, (std::vector<std::string>{"0xc 2700", "0x192 500", "0x1 6000", "0x20 12000",
                                               "0x1bf 270", "0x1bf 500", "0x1bf 2700", "0x1bf 6000",
                                               "0x1bf 12000", "0 0"}));
  // Sets keep to the same limit of 100 x 20 = 2000 Hz either way.
  EXPECT_EQ(lines[27], "2000");        // RIT: the sets go 100 clicks of 20 Hz
  EXPECT_EQ(lines[35], "0x70000000");  // levels read: SWR, ALC, STRENGTH
  // The last line marks the end of the dump; in the default form no code follows it.
  EXPECT_EQ(lines.back(), "done");
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("targetable_vfo=0x3"));
  EXPECT_TRUE(has("ptt_type=0x1"));
  EXPECT_TRUE(has("timeout=5000"));
  // Here the extended form adds its code behind "done", unlike the capability dump, which brings
  // its own.
  EXPECT_EQ(AnswerRequest("+\\dump_state", StateOf(kOnA), true).reply,
            "dump_state:\n" + dump + "RPRT 0\n");
}

}  // namespace
}  // namespace halverin
