// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading fields out of answer texts, where any missing character gives an
// empty field and an empty or non-digit text counts as 0.
#include <string>
#include <string_view>

namespace halverin {

// Characters from..from+len-1 (1-based); whatever of them exists.
std::string Mid(std::string_view text, int from, int len);
// len characters whose first is the k-th character from the end.
std::string FromEnd(std::string_view text, int k, int len);
// The value of the leading digits; 0 when the text does not begin with one.
long NumberOf(std::string_view text);
// Every character a digit; true for an empty text.
bool AllDigits(std::string_view text);

}  // namespace halverin
