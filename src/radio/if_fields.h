#pragma once
#include <string>
#include <string_view>

#include "core/radio_state.h"

namespace halverin {

// The fields of one "IF" answer as texts, the one reading of its positions
// that the display and the network clients share. Fields shown on the display
// are counted from the end of the answer, so that an answer of another length
// keeps them in place; frequency and channel number from its start.
struct IfReading {
  std::string frequency_field;  // 11 digits of hertz
  std::string offset;           // sign and four digits of hertz, "+0120"
  std::string rit, xit, channel, txrx, mode, function, split;
};
IfReading ReadIf(std::string_view answer);

// Derives the display fields from IfAnswer.
void DeriveIfFields(RadioState& radio);

}  // namespace halverin
