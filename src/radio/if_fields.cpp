#include "radio/if_fields.h"

#include "core/answer_fields.h"
#include "core/frequency_forms.h"

namespace halverin {

namespace {

// Sign and three digits of the offset in hertz, shown as kilohertz.
std::string OffsetTextOf(const std::string& o) {
  return Mid(o, 1, 2) + "." + Mid(o, 3, 2) + " KHZ";
}

}  // namespace

void DeriveIfFields(RadioState& r) {
  const std::string& a = r.IfAnswer;
  r.FunctionCode = FromEnd(a, 7, 1);
  r.ModeCode = FromEnd(a, 8, 1);
  r.SplitFlag = FromEnd(a, 5, 1);
  r.MemChannel = FromEnd(a, 11, 2);
  r.MemChannelNumber = static_cast<int>(NumberOf(Mid(a, 27, 2)));
  r.FreqDigits = Mid(a, 6, 7);
  r.FreqValue = NumberOf(r.FreqDigits);
  r.FreqText = FrequencyText(r.FreqValue);
  r.RitFlag = FromEnd(a, 14, 1);
  r.XitFlag = FromEnd(a, 13, 1);
  r.OffsetText = OffsetTextOf(FromEnd(a, 19, 4));
  r.TxRxFlag = FromEnd(a, 9, 1);
}

}  // namespace halverin
