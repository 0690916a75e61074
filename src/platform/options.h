#pragma once
// The command line of the halverin program. With no options it runs with the
// default port map: ports 1 to 4 on /dev/ttyS0 to /dev/ttyS3.
#include <optional>
#include <string>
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
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace halverin
