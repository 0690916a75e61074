// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequency_forms.h"

namespace halverin {
namespace {

constexpr std::size_t kFractionDigits = 5;  // 10-Hz units in a megahertz: 10^5
constexpr long kMegahertzLimit = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of the text: digits with at most one point.
std::string_view LeadingNumber(std::string_view typed) {
  bool point_seen = false;
  std::size_t end = 0;
  for (; end < typed.size(); ++end) {
    const char c = typed[end];
    if (c == '.' && !point_seen) {
      point_seen = true;
    } else if (!IsDigit(c)) {
      break;
    }
  }
  return typed.substr(0, end);
}

}  // namespace

std::optional<long> ParseKeyedFrequency(std::string_view typed) {
  const std::string_view number = LeadingNumber(typed);
  const std::size_t point = number.find('.');
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
  long count = 0;
  for (char c : whole) {
    count = count * 10 + (c - '0');
    if (count >= kMegahertzLimit) return std::nullopt;
  }
  for (std::size_t i = 0; i < kFractionDigits; ++i)
    count = count * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  // Anything typed finer than 10 Hz leaves a fraction of a count.
  for (std::size_t i = kFractionDigits; i < fraction.size(); ++i)
    if (fraction[i] != '0') return std::nullopt;
  if (count < kLowestCount || count > kHighestCount) return std::nullopt;
  return count;
}

std::optional<std::string> FrequencyField(long count) {
  if (count < kLowestCount || count > kHighestCount) return std::nullopt;
  std::string field(11, '0');
  for (int i = 9; count > 0; --i, count /= 10) field[i] = static_cast<char>('0' + count % 10);
  return field;
}

std::string FrequencyDigits(std::string_view field) {
  if (field.size() < 4) return {};
  return std::string(field.substr(3, 7));
}

std::string FrequencyText(long count) {
  if (count < kLowestCount || count > kHighestCount) return " " + std::to_string(count);
  // Megahertz right-aligned in three places, kilohertz, tens of hertz.
  std::string text = "   .   .  ";
  for (int pos : {9, 8, 6, 5, 4}) {
    text[pos] = static_cast<char>('0' + count % 10);
    count /= 10;
  }
  for (int pos = 2; count > 0; --pos, count /= 10) text[pos] = static_cast<char>('0' + count % 10);
  return text;
}

}  // namespace halverin
