// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "core/radio_state.h"

namespace halverin {

// F10: "tx;" while the radio reports receiving, "rx;" while transmitting;
// before any report nothing, and the key itself is sent.
std::optional<std::string> TransmitReceiveSwitch(const RadioState& radio);

}  // namespace halverin
