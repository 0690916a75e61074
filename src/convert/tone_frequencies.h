// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CTCSS tones between the radio's tone numbers and the frequencies in hertz
// that channel lists carry ("88.5", "100.0").
#include <optional>
#include <string>
#include <string_view>

#include "core/tone_table.h"

namespace halverin {

// The tone number's frequency as CHIRP writes it; nothing for a number
// outside 1 to 38.
std::optional<std::string> ToneHertzText(int number, const ToneTable& tones);

// The number of the tone with exactly that frequency; nothing for a
// frequency the radio has no tone for.
std::optional<int> ToneNumberOf(std::string_view hertz, const ToneTable& tones);

}  // namespace halverin
