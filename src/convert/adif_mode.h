// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook's mode names in ADIF's terms: sidebands are submodes of SSB,
// and the radio's FSK is what ADIF calls RTTY.
#include <optional>
#include <string_view>

namespace halverin {

struct AdifMode {
  std::string_view mode;
  std::string_view submode;  // empty when the mode has none
};

// "LSB", "USB", "CW", "FM", "AM" or "FSK", and the hand-typed "SSB", "RTTY",
// "CW-R" and "FSK-R", in any case; nothing for others.
std::optional<AdifMode> AdifModeOf(std::string_view mode_name);

}  // namespace halverin
