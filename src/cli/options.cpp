// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <algorithm>

namespace halverin {
namespace {

using Value = std::optional<std::string>;

// "N=PATH" with N from 1 to 4.
std::string MapPort(Options& o, const Value& given) {
  const std::string value = given.value_or("");
  // The size is tested first, so value[0] and value[1] exist when read. "2=/dev/ttyUSB0" maps port
  // '2'; "2=" is only two characters long and is refused for want of a path.
  if (value.size() < 3 || value[1] != '=' || value[0] < '1' || value[0] > '4')
    return "--port wants N=PATH with N from 1 to 4, not \"" + value + "\"";
  o.ports[value[0]] = value.substr(2);
  // Kept apart from `ports`, which also holds the defaults, so that later code can tell what the
  // operator typed. The same digit given twice keeps the last path.
  o.port_options[value[0]] = value.substr(2);
  return "";
}

std::string ListenOn(Options& o, const Value& given) {
  // With no value the default port number goes through the same parser as a typed address, so both
  // forms end in one ListenAddress.
  const std::string value = given.value_or(std::to_string(kDefaultRigctldPort));
  o.rigctld = ParseListenAddress(value);
  if (!o.rigctld) return "--rigctld " + ListenAddressError(value);
  return "";
}

std::string ReadMemories(Options& o, const Value& file) {
  // TakeArgument hands over the next argument whatever it looks like, so without the "-" test
  // `--read-memories --force` would take "--force" as the file name.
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

// The value of a conversion's option, which may not be empty.
std::string Given(std::string& field, std::string_view name, const Value& given) {
  if (!given || given->empty()) return std::string(name) + " needs a value";
  field = *given;
  return "";
}
std::string Output(Options& o, const Value& file) { return Given(o.output, "-o", file); }
std::string MyCall(Options& o, const Value& call) { return Given(o.my_call, "--my-call", call); }
// emplace() engages the optional before Given looks at the value, so after an empty value it holds
// an empty string; the error returned with it ends the parse.
std::string LogZone(Options& o, const Value& zone) {
  return Given(o.log_zone.emplace(), "--log-zone", zone);
}
// Whether it is adi or adx is told once the files are, after every option.
std::string Format(Options& o, const Value& form) {
  return Given(o.format.emplace(), "--format", form);
}

// The mode is a template argument because OptionRow::take is a plain function pointer and has no
// room for one. The value is ignored: the conversion rows declare none.
template <ConversionMode mode>
std::string Convert(Options& o, const Value&) {
  o.conversion = mode;
  return "";
}

// Gives each bool of Options its own function for the table, by pointer to member. Giving such an
// option twice changes nothing.
template <bool Options::*flag>
std::string Set(Options& o, const Value&) {
  o.*flag = true;
  return "";
}

// kReadOut is left out on purpose: --read-memories names a mode too, but it is read with the radio
// display's options and may stand anywhere among them.
constexpr unsigned kConversions = kExportAdif | kExportCsv | kImportCsv;

// The order here is the order of the usage text. A row that sets no `modes` belongs to the radio
// display. The conversions set 0, so RowNamed does not find them and `--simulate --export-csv` is
// an unknown option.
constexpr OptionRow kOptions[] = {
    {.name = "--port",
     .value = "N=PATH",
     .repeats = true,
     .take = MapPort,
     .help = "use device PATH for port N (1 to 4); the defaults are\n"
             "/dev/ttyS0 to /dev/ttyS3, or the configuration file's\n"
             "portN lines; may be given for each port",
     .modes = kRadioDisplay | kReadOut},
    {.name = "--simulate",
     .take = Set<&Options::simulate>,
     .help = "start the radio simulator and put every port on it"},
    {.name = "--list-ports",
     .take = Set<&Options::list_ports>,
     .help = "list the serial devices and whether you may open them",
     .modes = kListing},
    {.name = "--rigctld",
     .value = "[ADDR:]PORT",
     .value_optional = true,
     .take = ListenOn,
     .help = "share the radio over TCP with programs that use Hamlib's\n"
             "NET rigctl model; ADDR defaults to 127.0.0.1, PORT to 4532;\n"
             "the protocol has no authentication: anyone who reaches the\n"
             "port can transmit"},
    {.name = "--rigctld-read-only",
     .take = Set<&Options::rigctld_read_only>,
     .help = "the clients may read the radio but never change it: every\n"
             "set is refused"},
    {.name = "--force", .take = Set<&Options::force>, .modes = kReadOut | kImportCsv},
    {.name = "--trace",
     .value = "FILE",
     .take = TraceTo,
     .help = "write every byte sent to the radio and received from it\n"
             "into FILE, with the time to the millisecond: the place to\n"
             "look when the radio does not answer",
     .modes = kRadioDisplay | kReadOut},
    {.name = "--help", .alias = "-h", .take = Set<&Options::help>, .help = "show this text"},
    {.name = "--version", .take = Set<&Options::version>, .help = "show the program's version"},
    {.name = "--export-adif",
     .take = Convert<ConversionMode::ExportAdif>,
     .modes = 0,
     .names_mode = kExportAdif,
     .files = "[LOGBOOK]",
     .mode_help = "the logbook (logbook.lgb unless named) as ADIF for LoTW or a\n"
                  "logger; times in UTC from the local time of TZ, or of\n"
                  "--log-zone ZONE; --my-call adds the station's call sign;\n"
                  "ADX (XML, notes kept as written) for -o NAME.adx or\n"
                  "--format adx, else ADI in ASCII"},
    {.name = "--export-csv",
     .take = Convert<ConversionMode::ExportCsv>,
     .modes = 0,
     .names_mode = kExportCsv,
     .files = "NAME.str",
     .mode_help = "a memory file as a CHIRP CSV channel list"},
    {.name = "--import-csv",
     .take = Convert<ConversionMode::ImportCsv>,
     .modes = 0,
     .names_mode = kImportCsv,
     .files = "FILE.csv NAME.str",
     .mode_help = "a CHIRP CSV channel list as a new memory file; --force\n"
                  "replaces one that exists"},
    {.name = "--read-memories",
     .value = "NAME.str",
     .take = ReadMemories,
     .modes = kReadOut,
     .names_mode = kReadOut,
     .mode_help = "the radio's 100 memory channels as a new memory file, read\n"
                  "on the port --port names (else port 1); --force replaces\n"
                  "one that exists; --trace as for the radio display"},
    {.name = "-o",
     .value = "FILE",
     .take = Output,
     .modes = kExportAdif | kExportCsv,
     .mode_help = "write to FILE instead of standard output"},
    {.name = "--format", .value = "adi|adx", .take = Format, .modes = kExportAdif},
    {.name = "--my-call", .value = "CALL", .take = MyCall, .modes = kExportAdif},
    {.name = "--log-zone", .value = "ZONE", .take = LogZone, .modes = kExportAdif},
};

// The option called `name` on a command line of `modes`.
const OptionRow* RowNamed(std::string_view name, unsigned modes) {
  // One shared bit is enough, so --force is found both for the radio modes and for --import-csv.
  // The alias is tested for emptiness because an empty argument would otherwise match the first
  // row without one.
  for (const OptionRow& row : kOptions)
    if ((row.modes & modes) != 0 && (name == row.name || (!row.alias.empty() && name == row.alias)))
      return &row;
  return nullptr;
}

// A command line being read: the radio display's (with the listing and the
// read-out), or a conversion's, which takes file arguments besides its
// options.
struct Reading {
  // A reference, not a copy: the argument vector must outlive the Reading.
  const std::vector<std::string>& args;
  unsigned modes = kRadioModes;
  std::string_view conversion{};  // its name; empty for the radio display's
  std::vector<std::string> files{};
};

std::string Unknown(const Reading& reading, const std::string& arg) {
  if (reading.conversion.empty()) return "unknown option \"" + arg + "\"";
  return "\"" + arg + "\" is no option of " + std::string(reading.conversion);
}

// The argument at args[i], with its value; moves i past a value taken from
// the next argument. The error text, or empty.
std::string TakeArgument(Reading& reading, std::size_t& i, Options& o) {
  const std::vector<std::string>& args = reading.args;
  const std::string& arg = args[i];
  const bool conversion = !reading.conversion.empty();
  // In a conversion, a lone "-" or an empty string counts as a file argument. On the radio
  // display's command line there are no file arguments, so a plain word goes on to the lookup and
  // is refused there.
  if (conversion && (arg.size() < 2 || arg[0] != '-')) {
    reading.files.push_back(arg);
    return "";
  }
  // Only the first '=' splits: `--port=2=/dev/ttyS4` is the name "--port" with the value
  // "2=/dev/ttyS4". Without any '=' substr takes the whole argument as the name.
  const std::size_t equals = arg.find('=');
  const std::string name = arg.substr(0, equals);
  const OptionRow* row = RowNamed(name, reading.modes);
  // Only a long option is given its value after '='.
  if (row == nullptr || (equals != std::string::npos && !name.starts_with("--")))
    return Unknown(reading, arg);
  // `--trace=` passes an empty string, not a missing value, so `--rigctld=` does not get the
  // default port: that is for an absent value only.
  if (equals != std::string::npos) {
    if (row->value.empty()) return std::string(row->name) + " takes no value";
    return row->take(o, arg.substr(equals + 1));
  }
  if (row->value.empty()) return row->take(o, std::nullopt);
  // An optional value is taken only from a next argument that is no option.
  const bool next = i + 1 < args.size() && !(row->value_optional && args[i + 1].starts_with("-"));
  // The increment leaves i on the value, and the loop in ParseOptions then steps past it: for
  // `--port 2=/dev/ttyS4 --simulate`, i goes from 0 to 1 here and to 2 there.
  if (next) return row->take(o, args[++i]);
  // Reached when the option stands last or another option follows, as in `--rigctld --simulate`;
  // the taker then chooses its default.
  if (row->value_optional) return row->take(o, std::nullopt);
  if (conversion) return std::string(row->name) + " needs a value";
  return std::string(row->name) + " needs a value " + std::string(row->value);
}

// The options that make no sense together on the radio display's command line.
std::string RadioCombination(const Options& o) {
  if (o.rigctld_read_only && !o.rigctld) return "--rigctld-read-only goes with --rigctld";
  if (o.force && !o.read_memories) return "--force goes with --read-memories";
  // --port and --trace are not named here, since the read-out uses both.
  if (o.read_memories && (o.simulate || o.rigctld || o.list_ports))
    return "--read-memories reads the radio on a port and does nothing else";
  // Tests port_options rather than ports, because ports is filled with the defaults even when no
  // --port was given.
  if (o.simulate && !o.port_options.empty())
    return "--simulate puts every port on the simulator; leave out --port";
  return "";
}

// A conversion's files: the one it reads (the logbook here unless named),
// and for --import-csv the one it writes.
std::string ConversionFiles(const Reading& reading, Options& o) {
  const std::vector<std::string>& files = reading.files;
  const bool import = o.conversion == ConversionMode::ImportCsv;
  const std::size_t wanted = import ? 2 : 1;
  const bool optional_input = o.conversion == ConversionMode::ExportAdif;
  // Only --export-adif may go without a file. One file for --import-csv is too few (1 < 2); two
  // for an export are too many (2 > 1).
  if (files.size() > wanted || (files.size() < wanted && !optional_input))
    return std::string(reading.conversion) +
           (import ? " wants a CSV file and a memory file" : " wants one file to read");
  // After the count check the list can be empty only for --export-adif, so the logbook's default
  // name cannot reach another conversion.
  o.input = files.empty() ? "logbook.lgb" : files[0];
  if (import) o.output = files[1];
  // `-o -` becomes the empty name, the same as leaving -o out.
  if (o.output == "-") o.output.clear();
  if (o.format && *o.format != "adi" && *o.format != "adx")
    return "--format takes adi or adx, not \"" + *o.format + "\"";
  return "";
}

const OptionRow* ConversionNamed(std::string_view first_argument) {
  // The match is exact and the mask skips --read-memories, so that option is never taken for a
  // conversion.
  for (const OptionRow& row : kOptions)
    if ((row.names_mode & kConversions) != 0 && first_argument == row.name) return &row;
  return nullptr;
}

std::string Head(const OptionRow& row) {
  std::string head(row.name);
  if (!row.value.empty()) {
    head += ' ';
    head += row.value;
  }
  return head;
}

// `start` and then the items, wrapped within `width` columns under the first.
std::string Wrapped(const std::string& start, const std::vector<std::string>& items,
                    std::size_t width) {
  const std::string indent(start.size(), ' ');
  // `text` collects everything, while `line` holds only the current line, to measure it.
  std::string text = start, line = start;
  for (const std::string& item : items) {
    // Items are not split: one that is wider than the room left moves whole to the next line, and
    // stands there even if it is still too wide. A line of exactly `width` columns is kept.
    if (line.size() + item.size() > width) {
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

// `repeats` is passed in, not read from the row: the lines of the other modes pass false, so
// --port gets its "..." only on the radio display's line.
std::string Bracketed(const OptionRow& row, bool repeats) {
  return " [" + Head(row) + (repeats ? "]..." : "]");
}

// "usage: halverin [--port N=PATH]... [--simulate] ...", wrapped within 80
// columns under its first option; then a line for each other mode, its
// options counted from the program's name under which it stands.
std::string UsageLines() {
  std::vector<std::string> items;
  // Rows without `help`, such as --force and -o, belong to other modes and appear only on the
  // lines built below.
  for (const OptionRow& row : kOptions)
    if (!row.help.empty()) items.push_back(Bracketed(row, row.repeats));
  std::string text = Wrapped("usage: halverin", items, 80);
  const std::string start = "       halverin";
  for (const OptionRow& mode : kOptions) {
    if (mode.names_mode == 0) continue;
    // assign drops the previous mode's items. --read-memories has no `files`, its file being the
    // option's value, so no space is left trailing.
    items.assign(1, " " + Head(mode) + (mode.files.empty() ? "" : " ") + std::string(mode.files));
    // The mode's own row is skipped because --read-memories also carries the kReadOut bit and
    // would list itself as an option.
    for (const OptionRow& row : kOptions)
      if (&row != &mode && (row.modes & mode.names_mode) != 0)
        items.push_back(Bracketed(row, false));
    // The width comes to 15 - 8 + 80 = 87 columns, 80 of them counted from where the program's
    // name begins.
    text += Wrapped(start, items, start.size() - std::string_view("halverin").size() + 80);
  }
  return text;
}

// "  --port N=PATH  use device ...": the help from column 18, on the next line
// when the option's head is too long for it.
std::string OptionLines(std::string_view OptionRow::*help_of) {
  constexpr std::size_t kHelpColumn = 17;
  std::string text;
  for (const OptionRow& row : kOptions) {
    // The caller picks the column of the table, `help` or `mode_help`; a row with nothing in it is
    // left out of that part.
    std::string_view help = row.*help_of;
    if (help.empty()) continue;
    std::string head(2, ' ');
    head += Head(row);
    if (!row.alias.empty()) {
      head += ", ";
      head += row.alias;
    }
    // Two blanks must fit between head and help. "  --port N=PATH" is 15 characters, and 15 + 2 =
    // 17 still fits; "  --rigctld [ADDR:]PORT" is 23 and gets a line to itself.
    if (head.size() + 2 > kHelpColumn) {
      text += head;
      text += '\n';
      head.clear();
    }
    // Pads a short head, or makes a blank margin of one just cleared.
    head.resize(kHelpColumn, ' ');
    while (!help.empty()) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      text += head;
      text += help.substr(0, end);
      text += '\n';
      // The last line has no '\n' after it, so end + 1 would pass the end of the view, which
      // remove_prefix does not allow; the min stops it there.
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
  Reading reading{args};
  std::size_t i = 0;
  // front() may not be called on an empty vector, hence the test before it.
  if (const OptionRow* conversion = args.empty() ? nullptr : ConversionNamed(args.front())) {
    conversion->take(o, std::nullopt);
    // From here on only rows with this conversion's bit are accepted, so `--export-csv NAME.str
    // --my-call CALL` is refused.
    reading.modes = conversion->names_mode;
    reading.conversion = conversion->name;
    i = 1;
  }
  // Stops at the first error, which is the one reported.
  for (; i < args.size() && parsed.error.empty(); ++i) parsed.error = TakeArgument(reading, i, o);
  // Checked only once everything is read, so the order of the options does not matter:
  // `--rigctld-read-only --rigctld` is accepted.
  if (parsed.error.empty())
    parsed.error = o.conversion ? ConversionFiles(reading, o) : RadioCombination(o);
  return parsed;
}

bool IsConversionMode(std::string_view first_argument) {
  return ConversionNamed(first_argument) != nullptr;
}

std::string UsageErrorText(const std::string& reason) {
  return "halverin: " + reason + "\nsee halverin --help\n";
}

std::string UsageText() {
  return UsageLines() +
         "\n"
         "Controls a Kenwood TS-450S transceiver over a serial port.\n"
         "\n" +
         OptionLines(&OptionRow::help) +
         "\n"
         "Configuration file: $XDG_CONFIG_HOME/halverin/halverin.conf\n"
         "(~/.config/halverin/halverin.conf), lines \"portN = PATH\".\n"
         "\n"
         "Conversions, run instead of the radio display:\n" +
         OptionLines(&OptionRow::mode_help);
}

}  // namespace halverin
