// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/adif_mode.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace halverin {
namespace {

// Looks a mode name up in a small fixed table after raising a copy of it to upper case, so "usb"
// gives mode SSB with submode USB.
struct Mapping {
  std::string_view name;
  AdifMode adif;
};

// The program's own names, then those typed into a logbook by hand: SSB
// with no sideband told, ADIF's RTTY, and the reverse modes of the radio's
// display, which are CW and FSK on the other sideband.
constexpr Mapping kModes[] = {
    {"LSB", {"SSB", "LSB"}}, {"USB", {"SSB", "USB"}}, {"CW", {"CW", ""}},   {"FM", {"FM", ""}},
    {"AM", {"AM", ""}},      {"FSK", {"RTTY", ""}},   {"SSB", {"SSB", ""}}, {"RTTY", {"RTTY", ""}},
    {"CW-R", {"CW", ""}},    {"FSK-R", {"RTTY", ""}},
};

}  // namespace

std::optional<AdifMode> AdifModeOf(std::string_view mode_name) {
  std::string upper(mode_name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The views returned point at the table's string literals, not at `upper`, so they outlive this
  // call.
  for (const Mapping& m : kModes)
    if (m.name == upper) return m.adif;
  return std::nullopt;
}

}  // namespace halverin
