// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forms a frequency is written in. Counts are whole numbers of 10 Hz;
// every conversion is exact decimal work on digits and integers.
#include <optional>
#include <string>
#include <string_view>

namespace halverin {

// The lowest and highest counts a frequency command can carry:
// 0.1 MHz and 99.99999 MHz.
constexpr long kLowestCount = 10'000;
constexpr long kHighestCount = 9'999'999;

// Megahertz as typed ("14.195", ".5", "14/195") to a count; nothing for a
// text that gives no frequency the radio can be sent.
std::optional<long> ParseKeyedFrequency(std::string_view typed);

// The radio's 11-digit field in hertz, e.g. "00014195000"; nothing outside
// kLowestCount..kHighestCount.
std::optional<std::string> FrequencyField(long count);

// Characters 4 to 10 of a field: the count as seven digits.
std::string FrequencyDigits(std::string_view field);

// The 10-character display text, e.g. " 14.195.00"; counts below 10,000
// are shown as a blank and the plain number.
std::string FrequencyText(long count);

}  // namespace halverin
