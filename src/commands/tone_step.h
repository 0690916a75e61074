// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace halverin {

// T and t: the tone number one above or below the one the radio last
// reported (`ToneNumberText`; direction 'T' or 't'), wrapping between 38 and
// 1; followed by "if;" so the display shows the new tone.
std::string ToneStep(const std::string& tone_number_text, char direction);

}  // namespace halverin
