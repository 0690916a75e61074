// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/port_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace halverin {
namespace {

using test::ScratchDir;

// The result holds just the digits the text names; defaults are not filled in here but by
// PortsInForce. A "#" starts a comment at the beginning of a line or after a blank, so
// "/dev/odd#name" keeps its "#". The first "=" splits the line, which lets "/tmp/a=b" keep its
// own. Blanks around name and path are dropped, as is the carriage return of a CRLF line end.
TEST(PortConfig, GoodFilesMapTheDigitsTheyName) {
  const struct {
    std::string text;
    PortMap ports;
  } cases[] = {
      {"", {}},
      {"\n\n   \n", {}},
      {"# port1 = /dev/ttyUSB0\n  # indented comment\n", {}},
      {"port1 = /dev/ttyUSB0\n", {{'1', "/dev/ttyUSB0"}}},
      {"port4=/dev/ttyACM0", {{'4', "/dev/ttyACM0"}}},  // no final line end
      {"\tport2\t=\t/dev/ttyS5  \t\n", {{'2', "/dev/ttyS5"}}},
      {"port1 = /dev/ttyUSB0\r\nport3 = /dev/ttyUSB1\r\n",
       {{'1', "/dev/ttyUSB0"}, {'3', "/dev/ttyUSB1"}}},
      {"port3 = /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n",
       {{'3', "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"}}},
      {"port1 = /tmp/a=b #c\n", {{'1', "/tmp/a=b"}}},
      {"port1 = /dev/ttyUSB0  # the FTDI cable\n", {{'1', "/dev/ttyUSB0"}}},
      {"port2 = /dev/ttyUSB1\t#tab, then the comment # and more\n", {{'2', "/dev/ttyUSB1"}}},
      {"port3 = /dev/odd#name # a # inside a word is the path's\n", {{'3', "/dev/odd#name"}}},
      {"port4=/dev/ttyACM0 #\r\n", {{'4', "/dev/ttyACM0"}}},
      {"# the radio\nport1 = /dev/a\n\nport2 = /dev/b\nport3 = /dev/c\nport4 = /dev/d\n",
       {{'1', "/dev/a"}, {'2', "/dev/b"}, {'3', "/dev/c"}, {'4', "/dev/d"}}},
  };
  for (const auto& c : cases) {
    // Catching the error inside the loop reports the text that was refused and lets the remaining
    // cases run.
    try {
      EXPECT_EQ(ParsePortConfig(c.text, "f.conf"), c.ports) << c.text;
    } catch (const PortConfigError& error) {
      ADD_FAILURE() << c.text << ": " << error.what();
    }
  }
}

TEST(PortConfig, AMalformedLineIsNamedByItsNumberAndReason) {
  // The text is a std::string because one case contains a NUL byte. That case passes its length,
  // 17, as a plain literal would end at the NUL and hide the rest of the line.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"port1 /dev/ttyUSB0\n", "f.conf:1: expected \"portN = PATH\""},
      {"# ok\n\nport5 = /dev/ttyS4\n",
       "f.conf:3: unknown setting \"port5\" (only port1 to port4 may be set)"},
      {"port0 = /dev/x\n", "f.conf:1: unknown setting \"port0\" (only port1 to port4 may be set)"},
      {"port12 = /dev/x\n",
       "f.conf:1: unknown setting \"port12\" (only port1 to port4 may be set)"},
      {"Port1 = /dev/x\n", "f.conf:1: unknown setting \"Port1\" (only port1 to port4 may be set)"},
      {"port1 = /dev/a\nbaud = 4800\n",
       "f.conf:2: unknown setting \"baud\" (only port1 to port4 may be set)"},
      {" = /dev/x\n", "f.conf:1: unknown setting \"\" (only port1 to port4 may be set)"},
      {"port2 =   \n", "f.conf:1: port2 has no device path"},
      {"port2 = # the radio, some day\n", "f.conf:1: port2 has no device path"},
      {"port2 # = /dev/ttyUSB0\n", "f.conf:1: expected \"portN = PATH\""},
      {"port2 = ttyUSB0\n", "f.conf:1: the device path of port2 must start with \"/\""},
      {"port2 = /dev/tty\x01USB0\n",
       "f.conf:1: the device path of port2 holds a control character"},
      {std::string("port2 = /dev/a\0b\n", 17),
       "f.conf:1: the device path of port2 holds a control character"},
      {"port1 = /dev/a\n#\nport1 = /dev/b\n", "f.conf:3: port1 is set twice (first on line 1)"},
  };
  for (const auto& c : cases) {
    try {
      ParsePortConfig(c.text, "f.conf");
      // Reached only if the parser did not throw; without it an accepted bad text would pass
      // unnoticed.
      ADD_FAILURE() << c.text << ": taken";
    } catch (const PortConfigError& error) {
      // The message is a std::string, so this compares the characters and not two pointers.
      EXPECT_EQ(error.what(), c.message) << c.text;
    }
  }
}

// An XDG directory counts only if it is set, not empty and absolute; "relative/conf" therefore
// falls back to .config under the home directory. With neither directory usable there is no path
// at all, which PortsInForce accepts as "no file".
TEST(PortConfig, FileLiesUnderXdgConfigHomeElseUnderHome) {
  const struct {
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> file;
  } cases[] = {
      {"/x/conf", "/home/op", "/x/conf/halverin/halverin.conf"},
      {nullptr, "/home/op", "/home/op/.config/halverin/halverin.conf"},
      {"", "/home/op", "/home/op/.config/halverin/halverin.conf"},
      {"relative/conf", "/home/op", "/home/op/.config/halverin/halverin.conf"},
      {"/x/conf", nullptr, "/x/conf/halverin/halverin.conf"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  // Null pointers are replaced by "(unset)" since a null char pointer must not be streamed.
  for (const auto& c : cases)
    EXPECT_EQ(PortConfigPath(c.xdg, c.home), c.file)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(PortsInForce, PortOptionsWinDigitByDigitOverTheFileOverTheDefaults) {
  ScratchDir dir;
  dir.Write("halverin.conf", "port1 = /dev/ttyUSB0\nport3 = /dev/ttyUSB1\n");
  // Each digit shows one layer: 1 comes from the file, 2 from the defaults, 3 is in both file and
  // options and takes the option, and 4 overrides a default directly.
  const PortMap ports =
      PortsInForce(dir.Path("halverin.conf"), {{'3', "/dev/pts/7"}, {'4', "/dev/pts/8"}});
  const PortMap expected{
      {'1', "/dev/ttyUSB0"}, {'2', "/dev/ttyS1"}, {'3', "/dev/pts/7"}, {'4', "/dev/pts/8"}};
  EXPECT_EQ(ports, expected);
}

TEST(PortsInForce, AMissingFileOrNoFileLeavesTheDefaults) {
  ScratchDir dir;
  // The scratch directory exists but holds no such file; in the next line even the directory is
  // missing. Both count as having no configuration.
  EXPECT_EQ(PortsInForce(dir.Path("halverin.conf"), {}), DefaultPortMap());
  EXPECT_EQ(PortsInForce(dir.Path("no-such-dir/halverin.conf"), {}), DefaultPortMap());
  EXPECT_EQ(PortsInForce(std::nullopt, {{'2', "/dev/x"}}).at('2'), "/dev/x");
}

TEST(PortsInForce, AFileThatCannotBeReadIsAnError) {
  ScratchDir dir;
  // A directory stands where the file should be, and below a path leads through the regular file
  // "plain". Neither failure depends on permissions, so the test also holds for root. Unlike a
  // missing file, these must not fall back to the defaults silently.
  std::filesystem::create_directory(dir.Path("halverin.conf"));
  dir.Write("plain", "x");
  for (const std::string& file : {dir.Path("halverin.conf"), dir.Path("plain/halverin.conf")}) {
    try {
      PortsInForce(file, {});
      ADD_FAILURE() << file << ": taken";
    } catch (const PortConfigError& error) {
      // The message has to name the path, so that the user knows which file to look at.
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
  }
}

TEST(PortsInForce, AMalformedFileIsAnErrorEvenWhenPortOptionsCoverIt) {
  ScratchDir dir;
  // Digit 1 is set twice in the file, and the caller overrides that very digit. The file is still
  // parsed in full, so its error is not hidden by the option.
  dir.Write("halverin.conf", "port1 = /dev/a\nport1 = /dev/b\n");
  EXPECT_THROW(PortsInForce(dir.Path("halverin.conf"), {{'1', "/dev/c"}}), PortConfigError);
}

}  // namespace
}  // namespace halverin
