// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the halverin program, every mode of it read from one
// table of options. With no options it runs the radio display with the
// default port map: ports 1 to 4 on /dev/ttyS0 to /dev/ttyS3. A conversion,
// run instead of it, is named by the first argument:
//   --export-adif [LOGBOOK] [-o FILE] [--format adi|adx] [--my-call CALL] [--log-zone ZONE]
//   --export-csv NAME.str [-o FILE]
//   --import-csv FILE.csv NAME.str [--force]
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/listen_address.h"
#include "platform/port_map.h"

namespace halverin {

enum class ConversionMode { ExportAdif, ExportCsv, ImportCsv };

struct Options {
  PortMap ports = DefaultPortMap();
  PortMap port_options;  // only the digits --port gave, which win over the configuration file
  bool simulate = false;
  bool list_ports = false;
  // The network server's address; nothing listens without it.
  std::optional<ListenAddress> rigctld;
  bool rigctld_read_only = false;  // the server refuses every set
  // --read-memories NAME.str: the radio's channels into a file, no screen;
  // --force lets it (or --import-csv) replace one.
  std::optional<std::string> read_memories;
  bool force = false;
  // --trace FILE: every byte on the serial line, both ways, into FILE.
  std::optional<std::string> trace;
  bool help = false;
  bool version = false;

  // The conversion the first argument named, and what it reads and writes.
  std::optional<ConversionMode> conversion;
  std::string input;   // the logbook, the memory file or the CSV file
  std::string output;  // -o FILE, or the memory file built; empty: standard output
  std::string my_call;
  std::optional<std::string> log_zone;
  std::optional<std::string> format;  // --format: "adi" or "adx"
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
};

// The modes of the program, as bits: the command lines an option belongs to.
enum OptionMode : unsigned {
  kRadioDisplay = 1U << 0,
  kListing = 1U << 1,
  kReadOut = 1U << 2,  // --read-memories
  kExportAdif = 1U << 3,
  kExportCsv = 1U << 4,
  kImportCsv = 1U << 5,
};
// Read together: any of their options may stand with the others, and the
// combinations that make no sense are told apart after.
constexpr unsigned kRadioModes = kRadioDisplay | kListing | kReadOut;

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
  // The modes whose command line takes the option; none for the name of a
  // conversion, which only the first argument may be.
  unsigned modes = kRadioDisplay;
  // The mode the option names, which gets a usage line of its own: its
  // name, `files`, then its other options.
  unsigned names_mode = 0;
  std::string_view files{};  // the file arguments of a conversion, as the usage writes them
  // Lines separated by '\n', in the part of the usage on the other modes.
  std::string_view mode_help{};
};

std::span<const OptionRow> OptionTable();

// Every mode: the radio display, the listing and --read-memories, or the
// conversion the first argument names.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
bool IsConversionMode(std::string_view first_argument);
std::string UsageText();
// What a command line that is not understood gets on standard error: the
// reason on one line, then where the whole usage is.
std::string UsageErrorText(const std::string& reason);

}  // namespace halverin
