// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the halverin program. With no options it runs with the
// default port map: ports 1 to 4 on /dev/ttyS0 to /dev/ttyS3.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/listen_address.h"
#include "platform/port_map.h"

namespace halverin {

struct Options {
  PortMap ports = DefaultPortMap();
  PortMap port_options;  // only the digits --port gave, which win over the configuration file
  bool simulate = false;
  bool list_ports = false;
  // The network server's address; nothing listens without it.
  std::optional<ListenAddress> rigctld;
  bool rigctld_read_only = false;  // the server refuses every set
  // --read-memories NAME.str: the radio's channels into a file, no screen;
  // --force lets it replace one.
  std::optional<std::string> read_memories;
  bool force = false;
  // --trace FILE: every byte on the serial line, both ways, into FILE.
  std::optional<std::string> trace;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
};

// One option of the command line: the parser and the usage text are both
// read from the table of them.
struct OptionRow {
  std::string_view name{};   // "--port"
  std::string_view alias{};  // "-h"; empty for none
  // How the value is written ("N=PATH"); empty when the option takes none.
  std::string_view value{};
  bool value_optional = false;  // the value may be left out
  bool repeats = false;         // may be given again
  // Takes the value, if one was given; the error text, or empty.
  std::string (*take)(Options&, const std::optional<std::string>& value) = nullptr;
  // Lines separated by '\n'; empty for an option of another mode than the
  // radio display, told with that mode further down the usage.
  std::string_view help{};
};

std::span<const OptionRow> OptionTable();

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// What a command line that is not understood gets on standard error: the
// reason on one line, then where the whole usage is.
std::string UsageErrorText(const std::string& reason);

}  // namespace halverin
