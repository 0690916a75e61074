// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/system_clock.h"

#include <gtest/gtest.h>

#include <regex>

namespace halverin {
namespace {

// std::tm counts years from 1900 and months from 0, so 2024 and 3 are stored as 124 and 2. The
// fields not set here stay zero.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// March 7 tells month from day and needs zero padding in every field but the year; midnight must
// be 00, not 24.
TEST(SystemClock, FormatsDateMonthFirstAndTimeOn24Hours) {
  const struct {
    std::tm at;
    const char* date;
    const char* time;
  } cases[] = {
      {At(2024, 3, 7, 9, 5, 1), "03-07-2024", "09:05:01"},
      {At(1999, 12, 31, 23, 59, 59), "12-31-1999", "23:59:59"},
      {At(2000, 1, 1, 0, 0, 0), "01-01-2000", "00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(c.at), c.date);
    EXPECT_EQ(FormatTime(c.at), c.time);
  }
}

// The time moves on between readings, so only the shape is checked; regex_match() must cover the
// whole string.
TEST(SystemClock, LiveReadingsHaveTheFixedShape) {
  SystemClock clock;
  EXPECT_TRUE(std::regex_match(clock.Date(), std::regex(R"(\d\d-\d\d-\d{4})"))) << clock.Date();
  EXPECT_TRUE(std::regex_match(clock.Time(), std::regex(R"(\d\d:\d\d:\d\d)"))) << clock.Time();
}

}  // namespace
}  // namespace halverin
