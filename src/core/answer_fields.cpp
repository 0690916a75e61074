// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_fields.h"

#include <algorithm>

namespace halverin {

std::string Mid(std::string_view text, int from, int len) {
  if (from < 1 || len <= 0 || static_cast<std::size_t>(from) > text.size()) return {};
  return std::string(text.substr(from - 1, len));
}

std::string FromEnd(std::string_view text, int k, int len) {
  const int size = static_cast<int>(text.size());
  const int from = size - k + 1;  // 1-based position of the k-th from the end
  if (k < 1 || from < 1) return {};
  return Mid(text, from, len);
}

long NumberOf(std::string_view text) {
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    if (value > 99'999'999) break;  // far beyond any field the radio sends
    value = value * 10 + (c - '0');
  }
  return value;
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace halverin
