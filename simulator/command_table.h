// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's command vocabulary: two letters and a handler that applies the
// parameters to the state and returns the answer, if the command has one.
#include <optional>
#include <string>
#include <string_view>

#include "simulator/transceiver_state.h"

namespace halverin::sim {

// The answer text (empty for a setting, which the radio takes silently), or
// nothing when the radio rejects the command with its error reply.
using CommandResult = std::optional<std::string>;
using CommandHandler = CommandResult (*)(TransceiverState& state, std::string_view parameters);

// `letters` in upper case; nullptr for a command the radio does not know.
CommandHandler FindCommand(std::string_view letters);

}  // namespace halverin::sim
