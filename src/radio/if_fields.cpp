// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/if_fields.h"

#include "core/answer_fields.h"
#include "core/frequency_forms.h"

namespace halverin {

namespace {

// Sign and three digits of the offset in hertz, shown as kilohertz.
std::string OffsetTextOf(const std::string& o) {
  // The caller passes the sign and three digits, so "+012" splits into "+0" and "12" and gives
  // "+0.12 KHZ" for 120 Hz.
  return Mid(o, 1, 2) + "." + Mid(o, 3, 2) + " KHZ";
}

}  // namespace

IfReading ReadIf(std::string_view a) {
  IfReading f;
  f.frequency_field = Mid(a, 3, 11);
  // Mid counts from 1, so this skips the two letters and the field's first three digits and leaves
  // out its last: "00014250000" gives "1425000", the tens of hertz in 14.25 MHz.
  f.frequency_digits = Mid(a, 6, 7);
  f.channel_number = Mid(a, 27, 2);
  f.tone = Mid(a, 34, 1);
  f.switch_txrx = Mid(a, 29, 1);
  f.empty_channel = a.starts_with("IF00000000");
  f.empty_channel_for_tone = Mid(a, 4, 8) == "00000000";
  f.offset = FromEnd(a, 19, 5);
  f.rit = FromEnd(a, 14, 1);
  f.xit = FromEnd(a, 13, 1);
  f.channel = FromEnd(a, 11, 2);
  // In a 37-character answer this is the same character as switch_txrx; in a longer one the two
  // positions part.
  f.txrx = FromEnd(a, 9, 1);
  f.mode = FromEnd(a, 8, 1);
  f.function = FromEnd(a, 7, 1);
  f.split = FromEnd(a, 5, 1);
  f.tone_number = FromEnd(a, 3, 2);
  return f;
}

void DeriveIfFields(RadioState& r) {
  const IfReading f = ReadIf(r.IfAnswer);
  r.FunctionCode = f.function;
  r.ModeCode = f.mode;
  r.SplitFlag = f.split;
  r.MemChannel = f.channel;
  r.MemChannelNumber = static_cast<int>(NumberOf(f.channel_number));
  r.FreqDigits = f.frequency_digits;
  r.FreqValue = NumberOf(r.FreqDigits);
  r.FreqText = FrequencyText(r.FreqValue);
  r.RitFlag = f.rit;
  r.XitFlag = f.xit;
  r.OffsetText = OffsetTextOf(f.offset.substr(0, 4));
  r.TxRxFlag = f.txrx;
}

}  // namespace halverin
