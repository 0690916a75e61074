// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frequencies as the logbook, ADIF and CSV write them, all held as whole
// hertz so that no binary fraction creeps in.
#include <optional>
#include <string>
#include <string_view>

namespace halverin {

// The logbook's frequency text as read back ("14.195.00", or the plain
// count of 10 Hz the display uses below 100 kHz) in hertz; nothing for a
// text that is neither, or for no frequency at all.
std::optional<long> HertzFromLogText(std::string_view text);

// Decimal megahertz as a spreadsheet or CHIRP writes it ("14.195",
// "7.050000") in hertz, rounded to the nearest hertz; nothing for any other
// text.
std::optional<long> HertzFromMegahertz(std::string_view text);

// Hertz as megahertz with exactly `decimals` places (1 to 6), cut, not
// rounded: ADIF takes 5 for 10 Hz steps, CHIRP writes 6.
std::string MegahertzText(long hertz, int decimals);

}  // namespace halverin
