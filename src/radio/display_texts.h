// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the status display derives from the filter and pitch answers.
// They follow from the stored answers alone, so each update derives them anew.
#include <string>

namespace halverin {

// From positions 3-5 (8.83 MHz) and 6-8 (455 kHz) of the "FL" answer; a code
// the filter does not know is shown as its digits.
std::string Filter883Text(const std::string& fl_answer);
std::string Filter455Text(const std::string& fl_answer);
// From positions 3-4 of the "PT" answer: "400" to "1000" Hz, else the code.
std::string CwPitchText(const std::string& pt_answer);

}  // namespace halverin
