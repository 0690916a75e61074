// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time of day for the operator, and the time that measures waits.
#include <chrono>
#include <string>

namespace halverin {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string Date() = 0;  // "mm-dd-yyyy"
  virtual std::string Time() = 0;  // "hh:mm:ss", 24-hour clock
  // Only ever moves forward, whatever the operator does to the time of day.
  virtual std::chrono::steady_clock::time_point Now() = 0;
};

}  // namespace halverin
