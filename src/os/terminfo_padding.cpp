// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/terminfo_padding.h"

#include <cctype>

namespace halverin {
namespace {

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The length of the delay that starts at text[at] ("$<" digits, an optional
// fraction, "*" and "/" in any order, ">"), or 0 when none starts there.
std::size_t DelayLength(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "$<") return 0;
  std::size_t i = at + 2;
  const std::size_t digits_from = i;
  while (i < text.size() && Digit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && Digit(text[i])) ++i;
  }
  if (i == digits_from || (i == digits_from + 1 && text[digits_from] == '.')) return 0;
  while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
  if (i >= text.size() || text[i] != '>') return 0;
  return i + 1 - at;
}

}  // namespace

std::string WithoutPadding(std::string_view capability) {
  std::string out;
  out.reserve(capability.size());
  for (std::size_t i = 0; i < capability.size();) {
    if (const std::size_t delay = DelayLength(capability, i)) {
      i += delay;
      continue;
    }
    out += capability[i++];
  }
  return out;
}

}  // namespace halverin
