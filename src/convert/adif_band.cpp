// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/adif_band.h"

namespace halverin {
namespace {

// A band's name and its edges in whole hertz, both of which belong to the band.
struct Band {
  std::string_view name;
  long lowest, highest;  // hertz
};

// The ranges must not overlap, since the first match is taken. That is why 5m starts one hertz
// above 54 MHz, which itself belongs to 6m.
constexpr Band kBands[] = {
    {"2190m", 135'700, 137'800},     {"630m", 472'000, 479'000},
    {"560m", 501'000, 504'000},      {"160m", 1'800'000, 2'000'000},
    {"80m", 3'500'000, 4'000'000},   {"60m", 5'060'000, 5'450'000},
    {"40m", 7'000'000, 7'300'000},   {"30m", 10'100'000, 10'150'000},
    {"20m", 14'000'000, 14'350'000}, {"17m", 18'068'000, 18'168'000},
    {"15m", 21'000'000, 21'450'000}, {"12m", 24'890'000, 24'990'000},
    {"10m", 28'000'000, 29'700'000}, {"8m", 40'000'000, 45'000'000},
    {"6m", 50'000'000, 54'000'000},  {"5m", 54'000'001, 69'900'000},
    {"4m", 70'000'000, 71'000'000},  {"2m", 144'000'000, 148'000'000},
};

}  // namespace

// 7,300,000 Hz still gives "40m", while 7,300,010 Hz gives nothing. The name points to a literal
// and outlives the call.
std::optional<std::string_view> AdifBand(long hertz) {
  for (const Band& band : kBands)
    if (hertz >= band.lowest && hertz <= band.highest) return band.name;
  return std::nullopt;
}

}  // namespace halverin
