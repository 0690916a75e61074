// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's clock in local time.
#include <ctime>
#include <string>

#include "platform/clock.h"

namespace halverin {

class SystemClock final : public Clock {
 public:
  std::string Date() override;
  std::string Time() override;
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
};

std::string FormatDate(const std::tm& local);  // "mm-dd-yyyy"
std::string FormatTime(const std::tm& local);  // "hh:mm:ss"

}  // namespace halverin
