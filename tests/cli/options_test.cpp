// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace halverin {
namespace {

using Args = std::vector<std::string>;

TEST(Options, NoOptionsMeansTheDefaultPorts) {
  const ParsedOptions parsed = ParseOptions({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.ports, DefaultPortMap());
  EXPECT_EQ(parsed.options.ports.at('1'), "/dev/ttyS0");
  EXPECT_EQ(parsed.options.ports.at('4'), "/dev/ttyS3");
  EXPECT_FALSE(parsed.options.simulate || parsed.options.help || parsed.options.version);
}

TEST(Options, PortMapsOneDigitAndKeepsTheOthers) {
  // Both spellings are mixed on purpose. In "--port=4=/dev/pts/7" the first equals sign ends the
  // option's name and the second parts the digit from the path. Digit 2 is given twice, digits 1
  // and 3 not at all, so those two must keep their defaults.
  const ParsedOptions parsed =
      ParseOptions({"--port", "2=/dev/ttyUSB0", "--port=4=/dev/pts/7", "--port", "2=/dev/ttyUSB1"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.ports.at('1'), "/dev/ttyS0");
  EXPECT_EQ(parsed.options.ports.at('2'), "/dev/ttyUSB1") << "the last mapping wins";
  EXPECT_EQ(parsed.options.ports.at('3'), "/dev/ttyS2");
  EXPECT_EQ(parsed.options.ports.at('4'), "/dev/pts/7");
}

TEST(Options, PortOptionsHoldOnlyTheDigitsGiven) {
  // Unlike ports, which starts from the default map, port_options starts empty, so a caller can
  // tell a mapping that was asked for from a default one.
  EXPECT_EQ(ParseOptions({}).options.port_options, PortMap{});
  const PortMap given{{'2', "/dev/ttyUSB1"}, {'4', "/dev/pts/7"}};
  EXPECT_EQ(
      ParseOptions({"--port", "2=/dev/ttyUSB0", "--port=4=/dev/pts/7", "--port", "2=/dev/ttyUSB1"})
          .options.port_options,
      given);
}

TEST(Options, Flags) {
  EXPECT_TRUE(ParseOptions({"--list-ports"}).options.list_ports);
  EXPECT_FALSE(ParseOptions({"--simulate"}).options.list_ports);
  EXPECT_TRUE(ParseOptions({"--simulate"}).options.simulate);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
  EXPECT_TRUE(ParseOptions({"-h"}).options.help);
  EXPECT_TRUE(ParseOptions({"--version"}).options.version);
  EXPECT_TRUE(ParseOptions({"--rigctld", "--rigctld-read-only"}).options.rigctld_read_only);
  EXPECT_FALSE(ParseOptions({"--rigctld"}).options.rigctld_read_only);
  const Options read =
      ParseOptions({"--read-memories", "MINE.str", "--port", "2=/dev/ttyUSB0", "--force"}).options;
  EXPECT_EQ(read.read_memories, "MINE.str");
  EXPECT_TRUE(read.force);
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(read.port_options, (PortMap{{'2', "/dev/ttyUSB0"}}));
  EXPECT_FALSE(ParseOptions({"--read-memories", "MINE.str"}).options.force);
  EXPECT_FALSE(ParseOptions({}).options.read_memories);
}

TEST(Options, BadCommandLinesAreRefused) {
  // Some lines are bad in themselves: a missing value, a digit outside 1 to 4, two digits, no
  // equals sign, an empty path, an unknown word. Others are bad only in company: --simulate
  // excludes --port, --rigctld-read-only needs --rigctld, --force needs --read-memories, and
  // --read-memories excludes three other options. An early --help does not hide a later mistake.
  const Args bad[] = {
      {"--port"},
      {"--port", "5=/dev/ttyS4"},
      {"--port", "0=/dev/ttyS0"},
      {"--port", "1"},
      {"--port", "1="},
      {"--port", "1:/dev/ttyS0"},
      {"--port", "12=/dev/x"},
      {"--bogus"},
      {"COM1"},
      {"--simulate", "--port", "1=/dev/ttyS0"},
      {"--help", "--bogus"},
      {"--rigctld-read-only"},
      {"--read-memories"},
      {"--read-memories", "--force"},
      {"--read-memories", ""},
      {"--force"},
      {"--read-memories", "a.str", "--simulate"},
      {"--read-memories", "a.str", "--rigctld"},
      {"--read-memories", "a.str", "--list-ports"},
  };
  for (const Args& args : bad) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    // Only the presence of an error is checked, so its wording may change without touching this
    // list.
    EXPECT_NE(ParseOptions(args).error, "") << shown;
  }
}

std::string Head(const OptionRow& row) {
  // An option as the usage text prints it: the name alone, or the name, one space and the name of
  // its value, as in "--rigctld [ADDR:]PORT".
  return std::string(row.name) + (row.value.empty() ? "" : " " + std::string(row.value));
}

// The options of the radio display stand on its usage line and each has its
// lines below; those of another mode are named in the usage all the same.
TEST(Options, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  // Cuts the text where the usage line of the first export mode starts, so that an option named
  // only further down does not pass for one on the radio display's line.
  const std::string synopsis = usage.substr(0, usage.find("\n       halverin --export"));
  ASSERT_GE(OptionTable().size(), 9u);
  for (const OptionRow& row : OptionTable()) {
    EXPECT_NE(usage.find(Head(row)), std::string::npos) << row.name;
    // A row without help text has no entry of its own to look for; being named somewhere in the
    // usage is enough for it.
    if (row.help.empty()) continue;
    EXPECT_NE(synopsis.find("[" + Head(row) + "]"), std::string::npos) << row.name;
    // An entry starts a line after two spaces. With an alias the text sought goes on with a comma
    // and the alias, as in "--help, -h"; without one it ends after the head.
    const std::string line = "\n  " + Head(row) + (row.alias.empty() ? "" : ", ");
    EXPECT_NE(usage.find(line + std::string(row.alias)), std::string::npos) << row.name;
    // Only the first line of the help text is compared. For help of a single line find returns
    // npos, and substr then takes all of it.
    EXPECT_NE(usage.find(std::string(row.help.substr(0, row.help.find('\n')))), std::string::npos)
        << row.name;
  }
}

// Every option in the table is read by the parser, with a value only when
// the row names one.
TEST(Options, EveryOptionInTheTableIsRead) {
  for (const OptionRow& row : OptionTable()) {
    const std::string name(row.name);
    const bool alone = row.value.empty() || row.value_optional;
    // Calls the row's own reader without a value, on fresh Options so that no row sees what
    // another has set. An empty string means accepted, which must happen exactly when the row
    // names no value or an optional one.
    EXPECT_EQ(row.take(*std::make_unique<Options>(), std::nullopt) == "", alone) << name;
    if (row.value.empty()) {
      EXPECT_NE(ParseOptions({name + "=1"}).error, "") << name;
      if (!row.alias.empty()) {
        EXPECT_EQ(ParseOptions({std::string(row.alias)}).options.help,
                  ParseOptions({name}).options.help);
      }
    }
    // One letter too many must be refused, so a name may not be matched by its beginning alone.
    EXPECT_NE(ParseOptions({name + "x"}).error, "") << name;
  }
}

// A conversion takes the options its mode's rows name and no other; the
// radio display's command line takes none of a conversion's own.
TEST(Options, EachModeTakesTheOptionsOfItsRows) {
  // Each mode comes with the file names that make its command line complete, so an error further
  // down can only come from the option added to it.
  const std::pair<std::string, Args> conversions[] = {
      {"--export-adif", {}}, {"--export-csv", {"a.str"}}, {"--import-csv", {"a.csv", "b.str"}}};
  for (const auto& [mode, files] : conversions) {
    const OptionRow* named = nullptr;
    for (const OptionRow& row : OptionTable())
      if (row.name == mode) named = &row;
    ASSERT_NE(named, nullptr) << mode;
    EXPECT_TRUE(IsConversionMode(mode));
    int taken = 0;
    for (const OptionRow& row : OptionTable()) {
      Args args{mode};
      args.insert(args.end(), files.begin(), files.end());
      args.emplace_back(row.name);
      // Gives a value to each row that names one, so that an option the mode takes is not refused
      // for lack of it.
      if (!row.value.empty()) args.emplace_back("adi");
      const std::string error = ParseOptions(args).error;
      // The modes are bits: modes holds those that take the row's option, names_mode the one that
      // the row itself selects. A shared bit means the option is taken, and without one the exact
      // refusal is expected.
      const bool takes = (row.modes & named->names_mode) != 0;
      taken += takes;
      EXPECT_EQ(error, takes ? "" : "\"" + std::string(row.name) + "\" is no option of " + mode)
          << mode << " " << row.name;
      if (row.value.empty() && takes) {
        // No value was added for such a row, so the last argument is still the option's name and
        // becomes, say, "--name=yes".
        args.back() += "=yes";
        EXPECT_EQ(ParseOptions(args).error, std::string(row.name) + " takes no value");
      }
    }
    // Without this a mode whose bit stands in no row would pass, since every option would be
    // refused just as expected.
    EXPECT_GT(taken, 0) << mode;
    // Three file names are refused in each of these modes; --import-csv is already complete with
    // two.
    const ParsedOptions parsed = ParseOptions({mode, "x", "y", "z"});
    EXPECT_NE(parsed.error, "") << mode;
  }
  for (const OptionRow& row : OptionTable()) {
    // What is left are the rows that no radio mode takes. After --simulate they are refused in the
    // same words as an option that does not exist.
    if ((row.modes & kRadioModes) != 0) continue;
    EXPECT_EQ(ParseOptions({"--simulate", std::string(row.name)}).error,
              "unknown option \"" + std::string(row.name) + "\"");
  }
}

}  // namespace
}  // namespace halverin
