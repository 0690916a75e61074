// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/listen_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace halverin {
namespace {

// Splits the text at its last colon, then takes it only when inet_pton accepts what stands before
// and the rest is a port in range. ListenAddressError repeats the split and the order of checks to
// name the first bad part, so the two change together.
std::optional<std::uint16_t> PortNumber(const std::string& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  // At most five digits get here, so stol cannot throw: "99999" is refused by the range below,
  // "00080" gives 80.
  const long value = std::stol(text);
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool IsIpv4(const std::string& text) {
  in_addr parsed{};
  return inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(const std::string& text) {
  ListenAddress result;
  std::string port = text;
  // Without a colon the address keeps its default; ":4532" has an empty address and is refused.
  if (const auto colon = text.rfind(':'); colon != std::string::npos) {
    result.address = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (!IsIpv4(result.address)) return std::nullopt;
  }
  const auto number = PortNumber(port);
  if (!number) return std::nullopt;
  result.port = *number;
  return result;
}

std::string ListenAddressError(const std::string& text) {
  std::string port = text;
  if (const auto colon = text.rfind(':'); colon != std::string::npos) {
    const std::string address = text.substr(0, colon);
    if (!IsIpv4(address))
      return "wants a dotted IPv4 address before the port, such as 127.0.0.1, not \"" + address +
             "\"";
    port = text.substr(colon + 1);
  }
  return "wants a port number from 1 to 65535, not \"" + port + "\"";
}

}  // namespace halverin
