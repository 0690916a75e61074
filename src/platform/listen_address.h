// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the network server listens: "[ADDR:]PORT" with an IPv4 address; the
// loopback address when none is given, so nothing outside the machine can
// reach the radio unless the operator says so.
#include <cstdint>
#include <optional>
#include <string>

namespace halverin {

inline constexpr std::uint16_t kDefaultRigctldPort = 4532;

struct ListenAddress {
  std::string address = "127.0.0.1";
  std::uint16_t port = kDefaultRigctldPort;
  bool operator==(const ListenAddress&) const = default;
};

// Nothing when the text is not "[ADDR:]PORT" with a dotted IPv4 address and a
// port from 1 to 65535.
std::optional<ListenAddress> ParseListenAddress(const std::string& text);
// For a text ParseListenAddress refuses: which part is wrong, and how.
std::string ListenAddressError(const std::string& text);

}  // namespace halverin
