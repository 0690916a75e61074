// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's IF filters: the codes of the "FL" answer and command, the name
// the display gives each, and the width it lets through. The display and the
// network clients read the filters through here alone.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace halverin {

struct IfFilter {
  std::string_view code;
  std::string_view name;  // as the status display shows it
  long width_hz;          // 0: nothing fitted there, the signal passes
};

// The 8.83 MHz IF (positions 3-5 of the answer) and the 455 kHz IF (6-8).
std::span<const IfFilter> FirstIfFilters();
std::span<const IfFilter> SecondIfFilters();
// Nothing for a code the radio does not have.
const IfFilter* FilterOf(std::span<const IfFilter> filters, std::string_view code);

// What the two filters of an "FL" answer let through: the narrower one.
// Nothing while the answer names no filter this radio has.
std::optional<long> PassbandHz(std::string_view fl_answer);

// A pair the passband can be set to, and the width it gives.
struct FilterPair {
  std::string_view first_if, second_if;
  long width_hz;
};
// Narrowest first.
std::span<const FilterPair> PassbandChoices();
// The choice nearest to the width asked (the narrower of two as near).
const FilterPair& NearestPassband(long width_hz);

}  // namespace halverin
