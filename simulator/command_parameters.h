// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the parameters of a command. The radio takes fixed-width digit
// fields; anything else makes the command malformed.
#include <cstdint>
#include <optional>
#include <string_view>

namespace halverin::sim {

// The value of `text` if it is exactly `width` digits.
std::optional<std::int64_t> FixedDigits(std::string_view text, std::size_t width);
// A fixed-width number within [low, high].
std::optional<int> NumberIn(std::string_view text, std::size_t width, int low, int high);
// "0" or "1".
std::optional<bool> Switch(std::string_view text);

}  // namespace halverin::sim
