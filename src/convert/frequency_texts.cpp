// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/frequency_texts.h"

#include <algorithm>

#include "core/answer_fields.h"

namespace halverin {

// Converts frequency texts to whole hertz and back using integers alone. The two parsers give
// nothing for text that does not fit their form, so callers must test the result before using it.
std::optional<long> HertzFromLogText(std::string_view text) {
  long count = 0;
  if (!text.empty() && text.size() <= 7 && AllDigits(text)) {
    count = NumberOf(text);
  } else {
    // "MMM.kkk.hh" with one to three megahertz digits, or none below 1 MHz.
    const std::size_t first = text.find('.');
    // ".kkk.hh" takes 7 characters, so this length also keeps the fixed positions below inside the
    // text.
    if (first == std::string_view::npos || first > 3 || text.size() != first + 7) return {};
    const std::string_view mhz = text.substr(0, first);
    const std::string_view khz = text.substr(first + 1, 3);
    const std::string_view tens = text.substr(first + 5, 2);
    if (text[first + 4] != '.' || !AllDigits(mhz) || !AllDigits(khz) || !AllDigits(tens)) return {};
    // "14.195.00" gives (14 * 1000 + 195) * 100 + 0 = 1419500 steps of 10 Hz, thus 14195000 Hz.
    count = (NumberOf(mhz) * 1000 + NumberOf(khz)) * 100 + NumberOf(tens);
  }
  if (count == 0) return {};
  return count * 10;
}

std::optional<long> HertzFromMegahertz(std::string_view text) {
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point < text.size() ? text.substr(point + 1) : "";
  if ((whole.empty() && fraction.empty()) || whole.size() > 6 || !AllDigits(whole) ||
      !AllDigits(fraction))
    return {};
  long micro = 0;
  // Always takes six places, with zeros for missing ones: "195" becomes 195000.
  for (std::size_t i = 0; i < 6; ++i)
    micro = micro * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  // The seventh digit decides the rounding. A carry needs no special case: "7.9999995" gives
  // 7000000 + 1000000.
  if (fraction.size() > 6 && fraction[6] >= '5') ++micro;
  return NumberOf(whole) * 1'000'000 + micro;
}

std::string MegahertzText(long hertz, int decimals) {
  decimals = std::clamp(decimals, 1, 6);
  // The added million keeps leading zeros: 50000 becomes "1050000", then "050000".
  std::string fraction = std::to_string(1'000'000 + hertz % 1'000'000).substr(1);
  return std::to_string(hertz / 1'000'000) + "." + fraction.substr(0, decimals);
}

}  // namespace halverin
