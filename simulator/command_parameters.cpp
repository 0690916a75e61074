// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/command_parameters.h"

namespace halverin::sim {

// Checks parameters in layers: digits of an exact width, then a range, then a switch. Each failure
// passes up as an empty optional, so "7" for width 2 is refused while "07" gives 7.
std::optional<std::int64_t> FixedDigits(std::string_view text, std::size_t width) {
  if (text.size() != width || width == 0) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> NumberIn(std::string_view text, std::size_t width, int low, int high) {
  const auto value = FixedDigits(text, width);
  if (!value || *value < low || *value > high) return std::nullopt;
  // The range check comes first, so this narrowing cannot lose digits.
  return static_cast<int>(*value);
}

std::optional<bool> Switch(std::string_view text) {
  const auto value = NumberIn(text, 1, 0, 1);
  if (!value) return std::nullopt;
  return *value == 1;
}

}  // namespace halverin::sim
