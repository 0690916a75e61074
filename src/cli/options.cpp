// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <algorithm>

namespace halverin {
namespace {

using Value = std::optional<std::string>;

// "N=PATH" with N from 1 to 4.
std::string MapPort(Options& o, const Value& given) {
  const std::string value = given.value_or("");
  if (value.size() < 3 || value[1] != '=' || value[0] < '1' || value[0] > '4')
    return "--port wants N=PATH with N from 1 to 4, not \"" + value + "\"";
  o.ports[value[0]] = value.substr(2);
  o.port_options[value[0]] = value.substr(2);
  return "";
}

std::string ListenOn(Options& o, const Value& given) {
  const std::string value = given.value_or(std::to_string(kDefaultRigctldPort));
  o.rigctld = ParseListenAddress(value);
  if (!o.rigctld) return "--rigctld " + ListenAddressError(value);
  return "";
}

std::string ReadMemories(Options& o, const Value& file) {
  if (!file || file->empty() || file->starts_with("-"))
    return "--read-memories needs the memory file to write";
  o.read_memories = *file;
  return "";
}

std::string TraceTo(Options& o, const Value& file) {
  if (!file || file->empty()) return "--trace needs the file to write";
  o.trace = *file;
  return "";
}

std::string Simulate(Options& o, const Value&) {
  o.simulate = true;
  return "";
}
std::string ListPorts(Options& o, const Value&) {
  o.list_ports = true;
  return "";
}
std::string ReadOnly(Options& o, const Value&) {
  o.rigctld_read_only = true;
  return "";
}
std::string Force(Options& o, const Value&) {
  o.force = true;
  return "";
}
std::string Help(Options& o, const Value&) {
  o.help = true;
  return "";
}
std::string Version(Options& o, const Value&) {
  o.version = true;
  return "";
}

constexpr OptionRow kOptions[] = {
    {.name = "--port",
     .value = "N=PATH",
     .repeats = true,
     .take = MapPort,
     .help = "use device PATH for port N (1 to 4); the defaults are\n"
             "/dev/ttyS0 to /dev/ttyS3, or the configuration file's\n"
             "portN lines; may be given for each port"},
    {.name = "--simulate",
     .take = Simulate,
     .help = "start the radio simulator and put every port on it"},
    {.name = "--list-ports",
     .take = ListPorts,
     .help = "list the serial devices and whether you may open them"},
    {.name = "--rigctld",
     .value = "[ADDR:]PORT",
     .value_optional = true,
     .take = ListenOn,
     .help = "share the radio over TCP with programs that use Hamlib's\n"
             "NET rigctl model; ADDR defaults to 127.0.0.1, PORT to 4532;\n"
             "the protocol has no authentication: anyone who reaches the\n"
             "port can transmit"},
    {.name = "--rigctld-read-only",
     .take = ReadOnly,
     .help = "the clients may read the radio but never change it: every\n"
             "set is refused"},
    {.name = "--trace",
     .value = "FILE",
     .take = TraceTo,
     .help = "write every byte sent to the radio and received from it\n"
             "into FILE, with the time to the millisecond: the place to\n"
             "look when the radio does not answer"},
    {.name = "--help", .alias = "-h", .take = Help, .help = "show this text"},
    {.name = "--version", .take = Version, .help = "show the program's version"},
    {.name = "--read-memories", .value = "NAME.str", .take = ReadMemories},
    {.name = "--force", .take = Force},
};

const OptionRow* RowNamed(std::string_view arg) {
  for (const OptionRow& row : kOptions)
    if (arg == row.name || (!row.alias.empty() && arg == row.alias)) return &row;
  return nullptr;
}

// The option at args[i], with its value; moves i past a value taken from the
// next argument. The error text, or empty.
std::string TakeOption(const std::vector<std::string>& args, std::size_t& i, Options& o) {
  const std::string& arg = args[i];
  const std::size_t equals = arg.find('=');
  const std::string name = arg.substr(0, equals);
  const OptionRow* row = RowNamed(name);
  if (row == nullptr || (equals != std::string::npos && row->alias == name))
    return "unknown option \"" + arg + "\"";
  if (equals != std::string::npos) {
    if (row->value.empty()) return std::string(row->name) + " takes no value";
    return row->take(o, arg.substr(equals + 1));
  }
  if (row->value.empty()) return row->take(o, std::nullopt);
  // An optional value is taken only from a next argument that is no option.
  const bool next = i + 1 < args.size() && !(row->value_optional && args[i + 1].starts_with("-"));
  if (next) return row->take(o, args[++i]);
  if (row->value_optional) return row->take(o, std::nullopt);
  return std::string(row->name) + " needs a value " + std::string(row->value);
}

std::string Head(const OptionRow& row) {
  std::string head(row.name);
  if (!row.value.empty()) {
    head += ' ';
    head += row.value;
  }
  return head;
}

// "usage: halverin [--port N=PATH]... [--simulate] ...", wrapped within 80
// columns under its first option.
std::string UsageLine() {
  const std::string start = "usage: halverin";
  const std::string indent(start.size(), ' ');
  std::string text = start, line = start;
  for (const OptionRow& row : kOptions) {
    if (row.help.empty()) continue;
    std::string item(1, ' ');
    item += '[';
    item += Head(row);
    item += row.repeats ? "]..." : "]";
    if (line.size() + item.size() > 80) {
      text += '\n';
      text += indent;
      line = indent;
    }
    text += item;
    line += item;
  }
  text += '\n';
  return text;
}

// "  --port N=PATH  use device ...": the help from column 18, on the next line
// when the option's head is too long for it.
std::string OptionLines() {
  constexpr std::size_t kHelpColumn = 17;
  std::string text;
  for (const OptionRow& row : kOptions) {
    if (row.help.empty()) continue;
    std::string head(2, ' ');
    head += Head(row);
    if (!row.alias.empty()) {
      head += ", ";
      head += row.alias;
    }
    if (head.size() + 2 > kHelpColumn) {
      text += head;
      text += '\n';
      head.clear();
    }
    head.resize(kHelpColumn, ' ');
    std::string_view help = row.help;
    while (!help.empty()) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      text += head;
      text += help.substr(0, end);
      text += '\n';
      help.remove_prefix(std::min(end + 1, help.size()));
      head.assign(kHelpColumn, ' ');
    }
  }
  return text;
}

}  // namespace

std::span<const OptionRow> OptionTable() { return kOptions; }

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i)
    parsed.error = TakeOption(args, i, o);
  if (parsed.error.empty() && o.rigctld_read_only && !o.rigctld)
    parsed.error = "--rigctld-read-only goes with --rigctld";
  if (parsed.error.empty() && o.force && !o.read_memories)
    parsed.error = "--force goes with --read-memories";
  if (parsed.error.empty() && o.read_memories && (o.simulate || o.rigctld || o.list_ports))
    parsed.error = "--read-memories reads the radio on a port and does nothing else";
  if (parsed.error.empty() && o.simulate && !o.port_options.empty())
    parsed.error = "--simulate puts every port on the simulator; leave out --port";
  return parsed;
}

std::string UsageErrorText(const std::string& reason) {
  return "halverin: " + reason + "\nsee halverin --help\n";
}

std::string UsageText() {
  return UsageLine() +
         "       halverin --export-adif [LOGBOOK] [-o FILE] [--format adi|adx] [--my-call CALL]\n"
         "                [--log-zone ZONE]\n"
         "       halverin --export-csv NAME.str [-o FILE]\n"
         "       halverin --import-csv FILE.csv NAME.str [--force]\n"
         "       halverin --read-memories NAME.str [--port N=PATH] [--force] [--trace FILE]\n"
         "\n"
         "Controls a Kenwood TS-450S transceiver over a serial port.\n"
         "\n" +
         OptionLines() +
         "\n"
         "Configuration file: $XDG_CONFIG_HOME/halverin/halverin.conf\n"
         "(~/.config/halverin/halverin.conf), lines \"portN = PATH\".\n"
         "\n"
         "Conversions, run instead of the radio display:\n"
         "  --export-adif  the logbook (logbook.lgb unless named) as ADIF for LoTW or a\n"
         "                 logger; times in UTC from the local time of TZ, or of\n"
         "                 --log-zone ZONE; --my-call adds the station's call sign;\n"
         "                 ADX (XML, notes kept as written) for -o NAME.adx or\n"
         "                 --format adx, else ADI in ASCII\n"
         "  --export-csv   a memory file as a CHIRP CSV channel list\n"
         "  --import-csv   a CHIRP CSV channel list as a new memory file; --force\n"
         "                 replaces one that exists\n"
         "  --read-memories NAME.str\n"
         "                 the radio's 100 memory channels as a new memory file, read\n"
         "                 on the port --port names (else port 1); --force replaces\n"
         "                 one that exists; --trace as for the radio display\n"
         "  -o FILE        write to FILE instead of standard output\n";
}

}  // namespace halverin
