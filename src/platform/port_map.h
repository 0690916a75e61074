// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which device stands behind each port digit "1" to "4".
#include <map>
#include <string>

namespace halverin {

using PortMap = std::map<char, std::string>;

inline PortMap DefaultPortMap() {
  return {{'1', "/dev/ttyS0"}, {'2', "/dev/ttyS1"}, {'3', "/dev/ttyS2"}, {'4', "/dev/ttyS3"}};
}

}  // namespace halverin
