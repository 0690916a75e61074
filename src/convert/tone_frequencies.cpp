// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/tone_frequencies.h"

#include <algorithm>

#include "core/answer_fields.h"

namespace halverin {
namespace {

// "88.5", "88.50", "100" in tenths; nothing for finer values or other text.
std::optional<int> Tenths(std::string_view text) {
  // Without a point, find gives npos, cut here to the text's length: "100" is then all whole part,
  // with an empty fraction.
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point < text.size() ? text.substr(point + 1) : "";
  // Four digits at most keep the result at 99999 or less. AllDigits accepts an empty text, so the
  // whole part is tested for that separately, while "88." passes as 88.0.
  if (whole.empty() || whole.size() > 4 || !AllDigits(whole) || !AllDigits(fraction))
    return std::nullopt;
  if (fraction.size() > 1 && fraction.substr(1).find_first_not_of('0') != std::string_view::npos)
    return std::nullopt;
  // "88.50" gives 88 * 10 + 5 = 885.
  return std::stoi(std::string(whole)) * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
}

}  // namespace

std::optional<std::string> ToneHertzText(int number, const ToneTable& tones) {
  if (number < 1 || number > kToneCount) return std::nullopt;
  // 885 becomes "88.5" and 1000 becomes "100.0".
  const int tenths = tones[number];
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::optional<int> ToneNumberOf(std::string_view hertz, const ToneTable& tones) {
  const std::optional<int> tenths = Tenths(hertz);
  if (!tenths) return std::nullopt;
  // Tone numbers start at 1, so slot 0 is not searched.
  for (int number = 1; number <= kToneCount; ++number)
    if (tones[number] == *tenths) return number;
  return std::nullopt;
}

}  // namespace halverin
