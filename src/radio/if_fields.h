// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/radio_state.h"

namespace halverin {

// "IF" and its 35 characters, without the ";". Other radios of the family
// send longer answers; a shorter one has lost characters on the line.
inline constexpr std::size_t kIfAnswerLength = 37;

// The fields of one "IF" answer as texts, the one reading of its positions
// that the display and the network clients share. Fields shown on the display
// are counted from the end of the answer, so that an answer of another length
// keeps them in place; frequency and channel number from its start.
// Where ReadIf finds its fields in a whole answer (its two letters counted).
inline constexpr std::size_t kIfFrequencyAt = 2, kIfTxRxAt = kIfAnswerLength - 9,
                             kIfModeAt = kIfAnswerLength - 8, kIfFunctionAt = kIfAnswerLength - 7,
                             kIfSplitAt = kIfAnswerLength - 5;

struct IfReading {
  // Counted from the start of the answer.
  std::string frequency_field;   // 11 digits of hertz
  std::string frequency_digits;  // the 7 the display shows, in tens of hertz
  std::string channel_number;    // 2 digits
  std::string tone;              // "0" while a memory channel's tone is off
  std::string switch_txrx;       // the flag the transmit/receive key goes by
  // A memory channel with nothing stored reports a frequency of zero. The
  // frequency row tests the field's first eight digits, the tone indicator
  // the eight after its first; a channel in use has a digit in both.
  bool empty_channel = false, empty_channel_for_tone = false;
  // Counted from the end.
  std::string offset;  // sign and four digits of hertz, "+0120"
  std::string rit, xit, channel, txrx, mode, function, split, tone_number;
};
IfReading ReadIf(std::string_view answer);

// Derives the display fields from IfAnswer.
void DeriveIfFields(RadioState& radio);

}  // namespace halverin
