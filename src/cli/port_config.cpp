// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/port_config.h"

#include <map>

#include "platform/failure.h"
#include "platform/text_file.h"

namespace halverin {
namespace {

// Turns "portN = PATH" lines into a port map and layers it between the built-in defaults and the
// ports of the command line. PortsInForce starts from the defaults, then lays over them what
// ReadPortConfig found and last the option ports, so the later layer wins digit by digit.
// ReadPortConfig passes the file's text to ParsePortConfig, which cuts it into lines and has
// ReadLine check each setting. The first line not understood ends it all with a PortConfigError,
// so a half-read map never gets out.
constexpr std::string_view kBlanks = " \t\r";

// Since "\r" counts as a blank, lines ending in CR LF read like the others. The test for npos is
// needed because substr would throw on a text of blanks only. The result is a view into the
// caller's text.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The line without its comment: a "#" that starts the line or follows a
// blank runs to the line's end ("port1 = /dev/ttyUSB0  # the FTDI cable").
// One inside a word stays part of it.
std::string_view WithoutComment(std::string_view line) {
  // In "port1 = /dev/a#b # x" the first "#" follows a letter and is passed over; the second
  // follows a blank and cuts the line to "port1 = /dev/a#b". Testing for 0 first keeps line[at -
  // 1] within the line.
  for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1))
    if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') return Trimmed(line.substr(0, at));
  return line;
}

// The cast matters where char is signed: the bytes of a UTF-8 name would be negative there and
// pass for control characters.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

// The reason the line is not understood; empty when it maps `ports[digit]`.
std::string ReadLine(std::string_view line, PortMap& ports, std::map<char, int>& seen, int number) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "expected \"portN = PATH\"";
  const std::string_view key = Trimmed(line.substr(0, equals));
  const std::string_view path = Trimmed(line.substr(equals + 1));
  // The length is tested first, so key[4] exists when it is read; "port12" fails on length.
  // Capital letters are not accepted.
  if (key.size() != 5 || key.substr(0, 4) != "port" || key[4] < '1' || key[4] > '4')
    return "unknown setting \"" + std::string(key) + "\" (only port1 to port4 may be set)";
  const char digit = key[4];
  if (path.empty()) return std::string(key) + " has no device path";
  if (path[0] != '/') return "the device path of " + std::string(key) + " must start with \"/\"";
  if (HasControlCharacter(path))
    return "the device path of " + std::string(key) + " holds a control character";
  // A second line for the same digit is an error here, whereas a repeated --port simply replaces
  // the earlier path.
  if (const auto earlier = seen.find(digit); earlier != seen.end())
    return std::string(key) + " is set twice (first on line " + std::to_string(earlier->second) +
           ")";
  // Reached only after every check, so a refused line changes neither map.
  seen[digit] = number;
  ports[digit] = std::string(path);
  return "";
}

}  // namespace

PortMap ParsePortConfig(std::string_view text, const std::string& file_name) {
  PortMap ports;
  std::map<char, int> seen;
  int number = 0;
  while (!text.empty()) {
    // Counts blank and comment lines too, so that the number in a message is the one an editor
    // shows.
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = WithoutComment(Trimmed(text.substr(0, end)));
    // The last line may lack its newline. Without this case npos + 1 would wrap to 0 and the loop
    // would read the same text forever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty()) continue;
    const std::string reason = ReadLine(line, ports, seen, number);
    if (!reason.empty())
      throw PortConfigError(file_name + ":" + std::to_string(number) + ": " + reason);
  }
  return ports;
}

// A variable that is unset, empty or relative is passed over, so a relative XDG_CONFIG_HOME falls
// back to HOME.
std::optional<std::filesystem::path> PortConfigPath(const char* xdg_config_home, const char* home) {
  std::filesystem::path base;
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') {
    base = xdg_config_home;
  } else if (home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return base / "halverin" / "halverin.conf";
}

PortMap ReadPortConfig(const std::filesystem::path& file) {
  constexpr std::size_t kLimit = 64 * 1024;  // four short lines and their comments
  std::string text;
  try {
    text = ReadWholeFile(file.string(), kLimit);
  } catch (const Failure& failure) {
    // A missing file is the normal case of a user without settings and gives an empty map; other
    // read failures are told, so that existing settings are not silently ignored.
    if (failure.kind() == FailureKind::FileNotFound) return {};
    throw PortConfigError(failure.what());
  }
  return ParsePortConfig(text, file.string());
}

PortMap PortsInForce(const std::optional<std::filesystem::path>& file,
                     const PortMap& port_options) {
  PortMap ports = DefaultPortMap();
  if (file)
    for (const auto& [digit, path] : ReadPortConfig(*file)) ports[digit] = path;
  for (const auto& [digit, path] : port_options) ports[digit] = path;
  return ports;
}

}  // namespace halverin
