// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial devices present, for --list-ports: the /dev/serial/by-id links,
// then the USB adapters (ttyUSB*, ttyACM*), then the ttyS* ports that have a
// UART behind them as the kernel reports it in sysfs.
#include <filesystem>
#include <string>
#include <vector>

#include "os/port_access.h"

namespace halverin {

struct ListedPort {
  std::string path;    // as the operator names it, e.g. /dev/ttyUSB0
  std::string target;  // the device a by-id link leads to; empty for others
  std::string driver;  // the kernel driver; empty when unknown
  PortAccess access;
};

// `root` stands for "/" (a fake tree in tests); the paths listed are as
// seen from the real root.
std::vector<ListedPort> ListSerialPorts(const std::filesystem::path& root);

// One line per port, the remedies once at the end; a line that says so when
// there is none.
std::string PortListingText(const std::vector<ListedPort>& ports);

// The root the listing looks under: HALVERIN_DEVROOT when set (a testing
// aid), else "/".
std::filesystem::path DeviceRoot(const char* devroot_variable);

}  // namespace halverin
