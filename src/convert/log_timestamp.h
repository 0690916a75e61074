// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date and time the logbook gives a contact: "mm-dd-yyyy" and
// "hh:mm:ss", the local clock of the machine that logged it.
#include <optional>
#include <string_view>

namespace halverin {

struct CivilTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

// A real calendar date; the time of day is left at midnight.
std::optional<CivilTime> ParseLogDate(std::string_view date);

// 00:00:00 to 23:59:59 put on the day given.
std::optional<CivilTime> ParseLogTime(std::string_view time, CivilTime day);

}  // namespace halverin
