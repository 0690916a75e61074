// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configuration file: the port map, so --port need not be typed at every
// start. Lines are "portN = PATH" (N from 1 to 4), blank, or comments
// starting with "#"; nothing else is kept in it.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/port_map.h"

namespace halverin {

// A file that cannot be read or holds a line that is not understood; the
// text is "FILE:LINE: reason" (or "FILE: reason" for the file as a whole).
class PortConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The ports the text maps; only the digits it names.
PortMap ParsePortConfig(std::string_view text, const std::string& file_name);

// $XDG_CONFIG_HOME/halverin/halverin.conf, else ~/.config/halverin/halverin.conf;
// nothing when neither variable gives an absolute directory.
std::optional<std::filesystem::path> PortConfigPath(const char* xdg_config_home, const char* home);

// The ports of the file; an empty map when the file does not exist.
PortMap ReadPortConfig(const std::filesystem::path& file);

// The ports in force: the defaults, over them the file's lines (when there
// is a file), over those the digits given by --port.
PortMap PortsInForce(const std::optional<std::filesystem::path>& file, const PortMap& port_options);

}  // namespace halverin
