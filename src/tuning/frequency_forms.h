#pragma once
// The forms a frequency is written in. Counts are whole numbers of 10 Hz.
#include <string>

namespace halverin {

// The 10-character display text, e.g. " 14.195.00"; counts below 10,000
// are shown as a blank and the plain number.
std::string FrequencyText(long count);

}  // namespace halverin
