// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/log_timestamp.h"

#include <cctype>

namespace halverin {
namespace {

// The digits at the places `pattern` marks with 'd', the other characters
// matching exactly: "dd-dd-dddd".
std::optional<int> DigitsAt(std::string_view text, std::string_view pattern, std::size_t from,
                            std::size_t count) {
  // Reads the fixed-width date and time texts of the logbook into a CivilTime. DigitsAt checks a
  // text against its entire pattern before it takes out one number, and the two parsers then check
  // the ranges. ParseLogTime fills in the time on a day that the caller has already parsed.
  if (text.size() != pattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i]));
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// `month` must be 1 to 12, as it indexes the table. The year 2000 is a leap year, 1900 is not.
int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<CivilTime> ParseLogDate(std::string_view date) {
  constexpr std::string_view kPattern = "dd-dd-dddd";
  const auto month = DigitsAt(date, kPattern, 0, 2);
  if (!month) return std::nullopt;
  // The first call matched the whole text, so these two cannot come back empty.
  CivilTime day{*DigitsAt(date, kPattern, 6, 4), *month, *DigitsAt(date, kPattern, 3, 2)};
  // The month is tested before DaysIn uses it as an index.
  if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > DaysIn(day.year, day.month))
    return std::nullopt;
  return day;
}

std::optional<CivilTime> ParseLogTime(std::string_view time, CivilTime day) {
  constexpr std::string_view kPattern = "dd:dd:dd";
  const auto hour = DigitsAt(time, kPattern, 0, 2);
  if (!hour) return std::nullopt;
  day.hour = *hour;
  day.minute = *DigitsAt(time, kPattern, 3, 2);
  day.second = *DigitsAt(time, kPattern, 6, 2);
  // Digits alone cannot be negative, so upper limits suffice; a leap second, 60, is refused.
  if (day.hour > 23 || day.minute > 59 || day.second > 59) return std::nullopt;
  return day;
}

}  // namespace halverin
