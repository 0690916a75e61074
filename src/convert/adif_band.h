// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ADIF's band table, as far as a transceiver with a 10 Hz dial can reach.
#include <optional>
#include <string_view>

namespace halverin {

// The band whose edges (both included) hold the frequency; nothing between
// the bands.
std::optional<std::string_view> AdifBand(long hertz);

}  // namespace halverin
