#pragma once
#include <string>

namespace halverin {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string Date() = 0;  // "mm-dd-yyyy"
  virtual std::string Time() = 0;  // "hh:mm:ss", 24-hour clock
};

}  // namespace halverin
