/*
 * Places the dots of a frequency by the length of its number with one blank ahead.
 */
#include "tuning/frequency_forms.h"

namespace halverin {

std::string FrequencyText(long count) {
  const std::string s = " " + std::to_string(count);
  const std::size_t n = s.size();
  auto tail = [&](std::size_t from_end, std::size_t len) { return s.substr(n - from_end, len); };
  if (n == 8) return s.substr(0, 3) + "." + tail(5, 3) + "." + tail(2, 2);
  // Six digits: 705000 becomes "  7.050.00", padded to ten characters.
  if (n == 7) return " " + s.substr(0, 2) + "." + tail(5, 3) + "." + tail(2, 2);
  if (n == 6) return "   ." + tail(5, 3) + "." + tail(2, 2);
  return s;
}

}  // namespace halverin
