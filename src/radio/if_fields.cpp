// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/if_fields.h"

#include "core/answer_fields.h"
#include "core/frequency_forms.h"

namespace halverin {

namespace {

// Sign and three digits of the offset in hertz, shown as kilohertz.
std::string OffsetTextOf(const std::string& o) {
  // The caller has cut off the last digit: "+0120" arrives as "+012" and becomes "+0.12 KHZ".
  return Mid(o, 1, 2) + "." + Mid(o, 3, 2) + " KHZ";
}

}  // namespace

IfReading ReadIf(std::string_view a) {
  IfReading f;
  f.frequency_field = Mid(a, 3, 11);
  f.offset = FromEnd(a, 19, 5);
  f.rit = FromEnd(a, 14, 1);
  f.xit = FromEnd(a, 13, 1);
  f.channel = FromEnd(a, 11, 2);
  f.txrx = FromEnd(a, 9, 1);
  f.mode = FromEnd(a, 8, 1);
  f.function = FromEnd(a, 7, 1);
  f.split = FromEnd(a, 5, 1);
  return f;
}

void DeriveIfFields(RadioState& r) {
  const std::string& a = r.IfAnswer;
  const IfReading f = ReadIf(a);
  r.FunctionCode = f.function;
  r.ModeCode = f.mode;
  r.SplitFlag = f.split;
  r.MemChannel = f.channel;
  // Counted from the start, unlike f.channel, so the two can differ when an answer is not 37
  // characters long.
  r.MemChannelNumber = static_cast<int>(NumberOf(Mid(a, 27, 2)));
  // Skips the first three of the eleven digits and the last one, which leaves units of ten hertz:
  // "00014200000" gives "1420000".
  r.FreqDigits = Mid(a, 6, 7);
  r.FreqValue = NumberOf(r.FreqDigits);
  r.FreqText = FrequencyText(r.FreqValue);
  r.RitFlag = f.rit;
  r.XitFlag = f.xit;
  r.OffsetText = OffsetTextOf(f.offset.substr(0, 4));
  r.TxRxFlag = f.txrx;
}

}  // namespace halverin
