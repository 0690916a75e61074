// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/port_listing.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <system_error>

namespace halverin {
namespace {

namespace fs = std::filesystem;

// "ttyUSB10" after "ttyUSB9": the number counts as a number.
bool NaturalLess(const std::string& a, const std::string& b) {
  // Names with the same text before their first digit are ordered by the length of the rest, then
  // by its characters: "9" is shorter than "10" and goes first. The rest is everything from the
  // first digit on, not just the number.
  const std::size_t a_digits = a.find_first_of("0123456789");
  const std::size_t b_digits = b.find_first_of("0123456789");
  // Names without a digit must be settled here, since substr(npos) below would throw.
  if (a.substr(0, a_digits) != b.substr(0, b_digits) || a_digits == std::string::npos ||
      b_digits == std::string::npos)
    return a < b;
  const std::string an = a.substr(a_digits), bn = b.substr(b_digits);
  return an.size() != bn.size() ? an.size() < bn.size() : an < bn;
}

// The names in `dir` that match `pattern`, in natural order.
std::vector<std::string> NamesIn(const fs::path& dir, const std::regex& pattern) {
  // A directory that is missing or cannot be read gives an empty list, not an exception.
  // increment(error) keeps this true midway, ending the loop with the names found so far. The sort
  // is needed because directories are read in no set order.
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // regex_match wants the whole name, so "ttyUSB0.lock" does not pass for "ttyUSB0".
    if (std::regex_match(name, pattern)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

// The leading "/" has to go: joining a path with an absolute one discards the left side, and
// `root` would be lost.
fs::path Under(const fs::path& root, const fs::path& absolute) {
  return root / absolute.relative_path();
}

// Only the last part of the link's target, so ".../drivers/ftdi_sio" gives "ftdi_sio". Empty when
// there is no such link, which the callers take as unknown.
std::string LinkName(const fs::path& link) {
  std::error_code error;
  const fs::path target = fs::read_symlink(link, error);
  return error ? "" : target.filename().string();
}

// Newer kernels put a port and a controller device of the serial-base bus
// between the tty and the device whose driver runs the UART.
std::string DriverOf(const fs::path& root, const std::string& tty_name) {
  std::error_code error;
  // The links must be resolved first, because parent_path only cuts the text: from the unresolved
  // path it would climb through /sys/class/tty instead of the device tree.
  fs::path device = fs::canonical(Under(root, "/sys/class/tty") / tty_name / "device", error);
  if (error) return "";
  // Climbs only while the device belongs to the serial-base bus, and three steps at most; on
  // kernels without that bus it does not move.
  for (int level = 0; level < 3 && LinkName(device / "subsystem") == "serial-base"; ++level)
    device = device.parent_path();
  return LinkName(device / "driver");
}

// The serial core keeps a ttyS for every port it was told of; only those
// with a port type other than 0 (unknown) have a UART.
bool HasUart(const fs::path& root, const std::string& tty_name, const std::string& driver) {
  if (driver.empty()) return false;
  std::ifstream type(Under(root, "/sys/class/tty") / tty_name / "type");
  int code = 0;
  // Only a type that reads as 0 rules the port out; if the file is missing or holds no number,
  // having a driver is enough.
  return !(type >> code) || code != 0;
}

// The path shown is the one under the real root, while driver and access are looked up under
// `root`.
ListedPort Device(const fs::path& root, const std::string& name) {
  const std::string path = "/dev/" + name;
  return {path, "", DriverOf(root, name), AccessTo(Under(root, path).string())};
}

void AddByIdLinks(const fs::path& root, std::vector<ListedPort>& ports) {
  const fs::path by_id = "/dev/serial/by-id";
  for (const std::string& name : NamesIn(Under(root, by_id), std::regex(".+"))) {
    std::error_code error;
    fs::path target = fs::read_symlink(Under(root, by_id / name), error);
    // An entry that is not a symbolic link is left out.
    if (error) continue;
    // "../../ttyUSB0" is taken from /dev/serial/by-id and becomes "/dev/ttyUSB0". This works on
    // the text alone, so no part of a fake root gets into the listing.
    if (target.is_relative()) target = (by_id / target).lexically_normal();
    // Device supplies the driver through the tty's name; path and target are then set for the
    // link, and access is asked again for the target, which need not lie directly in /dev.
    ListedPort port = Device(root, target.filename().string());
    port.path = (by_id / name).string();
    port.target = target.string();
    port.access = AccessTo(Under(root, target).string());
    ports.push_back(port);
  }
}

std::string AccessText(const PortAccess& access) {
  return access.may_open ? "you may open it" : "you may not open it: " + access.reason;
}

}  // namespace

// An adapter with a by-id link appears twice, under the link and under its own name. Only the ttyS
// names are put to HasUart.
std::vector<ListedPort> ListSerialPorts(const fs::path& root) {
  std::vector<ListedPort> ports;
  AddByIdLinks(root, ports);
  const fs::path dev = Under(root, "/dev");
  for (const std::string& name : NamesIn(dev, std::regex("tty(USB|ACM)[0-9]+")))
    ports.push_back(Device(root, name));
  for (const std::string& name : NamesIn(dev, std::regex("ttyS[0-9]+"))) {
    ListedPort port = Device(root, name);
    if (HasUart(root, name, port.driver)) ports.push_back(port);
  }
  return ports;
}

std::string PortListingText(const std::vector<ListedPort>& ports) {
  if (ports.empty()) return "No serial ports found.\n";
  std::string text;
  // Ports often share one remedy; the set keeps a single copy of each and prints them in sorted
  // order.
  std::set<std::string> remedies;
  for (const ListedPort& port : ports) {
    text += port.path;
    if (!port.target.empty()) text += " -> " + port.target;
    text += "  " + (port.driver.empty() ? std::string("driver unknown") : port.driver);
    text += "  " + AccessText(port.access) + "\n";
    if (!port.access.remedy.empty()) remedies.insert(port.access.remedy);
  }
  for (const std::string& remedy : remedies) text += "To open them, " + remedy + ".\n";
  return text;
}

fs::path DeviceRoot(const char* devroot_variable) {
  // An empty variable counts as unset, because an empty root would make Under give paths relative
  // to the current directory.
  if (devroot_variable != nullptr && devroot_variable[0] != '\0') return devroot_variable;
  return "/";
}

}  // namespace halverin
