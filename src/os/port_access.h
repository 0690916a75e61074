// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this process may open a serial device for reading and writing,
// and if not, why and what would help, in words for the operator.
#include <string>

namespace halverin {

struct PortAccess {
  bool may_open = false;
  std::string reason;  // why not, empty when it may
  std::string remedy;  // what would help, empty when nothing simple does
};

PortAccess AccessTo(const std::string& path);

// For a failed open with errno `error`: "PATH: reason", with the remedy
// after a dash when the error was a refused permission, and where to look
// when the device is missing. ENOTTY says the path is no serial device,
// EWOULDBLOCK that another program holds the device's lock.
std::string OpenFailureText(const std::string& path, int error);

}  // namespace halverin
