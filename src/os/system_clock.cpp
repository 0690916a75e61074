// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/system_clock.h"

#include <cstdio>

namespace halverin {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The _r form fills this function's own struct rather than the static one localtime() shares.
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string FormatDate(const std::tm& t) {
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900, so month 0, day 5, year 124 gives "01-05-2024".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return text;
}

std::string FormatTime(const std::tm& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

std::string SystemClock::Date() { return FormatDate(LocalNow()); }
std::string SystemClock::Time() { return FormatTime(LocalNow()); }

}  // namespace halverin
