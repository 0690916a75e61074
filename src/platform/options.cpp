/*
 * Walks the argument list once, filling an Options value as it goes, and stops at the first error,
 * whose text is returned beside whatever was set until then. An option with a separate value takes
 * the next argument by advancing the loop's index. Options that need or exclude one another are
 * compared only after the walk, so their order on the command line does not matter.
 */
#include "platform/options.h"

namespace halverin {
namespace {

// "N=PATH" with N from 1 to 4; the error text, empty when it is good.
std::string MapPort(const std::string& value, Options& o) {
  // The size test comes first so that both indexed characters exist, and it also keeps the path
  // from being empty: "2=/dev/ttyS5" passes, while "2=" is too short and "12=/x" has no "=" in
  // second place.
  if (value.size() < 3 || value[1] != '=' || value[0] < '1' || value[0] > '4')
    return "--port wants N=PATH with N from 1 to 4, not \"" + value + "\"";
  o.ports[value[0]] = value.substr(2);
  o.port_options[value[0]] = value.substr(2);
  return "";
}

// The value is optional: a next argument that is not an option is taken.
std::string ListenOn(const std::vector<std::string>& args, std::size_t& i, Options& o) {
  const std::string& arg = args[i];
  std::string value = std::to_string(kDefaultRigctldPort);
  // "--rigctld=" is ten characters, and what follows is the value even when empty, which
  // ParseListenAddress then refuses. Taking a separate argument advances the caller's i, so the
  // loop does not read the address again as an option.
  if (arg != "--rigctld")
    value = arg.substr(10);
  else if (i + 1 < args.size() && !args[i + 1].starts_with("-"))
    value = args[++i];
  o.rigctld = ParseListenAddress(value);
  if (!o.rigctld) return "--rigctld wants [ADDR:]PORT with an IPv4 address, not \"" + value + "\"";
  return "";
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool port_given = false;
  // Stopping at an error also preserves it: a later good --port or --rigctld would assign its own
  // empty result over the text.
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so "--help --bogus" comes back with both help and an error
      // set.
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--simulate") {
      o.simulate = true;
    } else if (arg == "--list-ports") {
      o.list_ports = true;
    } else if (arg == "--rigctld-read-only") {
      o.rigctld_read_only = true;
    } else if (arg == "--read-memories") {
      // A following option is not swallowed as the file name: "--read-memories --force" reports
      // the missing name.
      if (i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with("-"))
        o.read_memories = args[++i];
      else
        parsed.error = "--read-memories needs the memory file to write";
    } else if (arg == "--force") {
      o.force = true;
    } else if (arg == "--rigctld" || arg.starts_with("--rigctld=")) {
      parsed.error = ListenOn(args, i, o);
    } else if (arg == "--port" || arg.rfind("--port=", 0) == 0) {
      // Noted apart from the map, which holds the default ports even when no --port was given; the
      // --simulate check below needs the difference.
      port_given = true;
      if (arg != "--port") {
        parsed.error = MapPort(arg.substr(7), o);
      } else if (i + 1 < args.size()) {
        // The next argument is taken even when it starts with "-"; MapPort then refuses it, since
        // its first character is not 1 to 4.
        parsed.error = MapPort(args[++i], o);
      } else {
        parsed.error = "--port needs a value N=PATH";
      }
    } else {
      parsed.error = "unknown option \"" + arg + "\"";
    }
  }
  // Each of these checks runs only while there is no error yet, so the first broken rule is the
  // one reported.
  if (parsed.error.empty() && o.rigctld_read_only && !o.rigctld)
    parsed.error = "--rigctld-read-only goes with --rigctld";
  if (parsed.error.empty() && o.force && !o.read_memories)
    parsed.error = "--force goes with --read-memories";
  // --port is left out of this test on purpose, as it chooses where the radio is read.
  if (parsed.error.empty() && o.read_memories && (o.simulate || o.rigctld || o.list_ports))
    parsed.error = "--read-memories reads the radio on a port and does nothing else";
  if (parsed.error.empty() && o.simulate && port_given)
    parsed.error = "--simulate puts every port on the simulator; leave out --port";
  return parsed;
}

// The default port and devices are written out in this text, so a change to kDefaultRigctldPort or
// the default port map has to be repeated here by hand.
std::string UsageText() {
  return "usage: halverin [--port N=PATH]... [--simulate] [--list-ports] [--rigctld [ADDR:]PORT]\n"
         "                [--rigctld-read-only] [--help] [--version]\n"
         "       halverin --export-adif [LOGBOOK] [-o FILE] [--format adi|adx] [--my-call CALL]\n"
         "                [--log-zone ZONE]\n"
         "       halverin --export-csv NAME.str [-o FILE]\n"
         "       halverin --import-csv FILE.csv NAME.str [--force]\n"
         "       halverin --read-memories NAME.str [--port N=PATH] [--force]\n"
         "\n"
         "Controls a Kenwood TS-450S transceiver over a serial port.\n"
         "\n"
         "  --port N=PATH  use device PATH for port N (1 to 4); the defaults are\n"
         "                 /dev/ttyS0 to /dev/ttyS3, or the configuration file's\n"
         "                 portN lines; may be given for each port\n"
         "  --simulate     start the radio simulator and put every port on it\n"
         "  --list-ports   list the serial devices and whether you may open them\n"
         "  --rigctld [ADDR:]PORT\n"
         "                 share the radio over TCP with programs that use Hamlib's\n"
         "                 NET rigctl model; ADDR defaults to 127.0.0.1, PORT to 4532;\n"
         "                 the protocol has no authentication: anyone who reaches the\n"
         "                 port can transmit\n"
         "  --rigctld-read-only\n"
         "                 the clients may read the radio but never change it: every\n"
         "                 set is refused\n"
         "  --help, -h     show this text\n"
         "  --version      show the program's version\n"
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
         "                 one that exists\n"
         "  -o FILE        write to FILE instead of standard output\n";
}

}  // namespace halverin
