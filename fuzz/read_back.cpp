// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_back.h"

namespace halverin::fuzz {

// Replaced bytes become blanks before the trim, so they vanish at either end: ",a\r" gives "a".
std::string AsReadBack(std::string text) {
  for (char& c : text)
    if (c == ',' || c == '\r' || c == '\n' || c == '\0' || c == '\x1A') c = ' ';
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // Only the first character kept is changed; later quotes stay.
  if (text[first] == '"') text[first] = '\'';
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace halverin::fuzz
