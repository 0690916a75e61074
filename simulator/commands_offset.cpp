// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "simulator/command_handlers.h"

namespace halverin::sim {
namespace {

// The RIT/XIT control clicks in 20-Hz steps, in 10-Hz steps with fine tuning.
int OffsetStep(const TransceiverState& state) { return state.fine_on ? 10 : 20; }

// RIT and XIT share the one offset, so a move counts for both, and it is accepted even while both
// are off.
CommandResult MoveOffset(TransceiverState& state, int direction, std::string_view parameters) {
  if (!parameters.empty()) return std::nullopt;
  const int offset = state.offset_hz + direction * OffsetStep(state);
  // A step past the limit lands on the limit and still succeeds; the offset neither wraps nor
  // draws an error.
  state.offset_hz = std::clamp(offset, -kMaxOffsetHz, kMaxOffsetHz);
  return std::string();
}

}  // namespace

// Switches the flag and leaves offset_hz alone, so the offset survives RIT going off and on.
CommandResult Rit(TransceiverState& state, std::string_view parameters) {
  return OnOffCommand(state.rit_on, "RT", parameters);
}

CommandResult Xit(TransceiverState& state, std::string_view parameters) {
  return OnOffCommand(state.xit_on, "XT", parameters);
}

CommandResult OffsetUp(TransceiverState& state, std::string_view parameters) {
  return MoveOffset(state, +1, parameters);
}

CommandResult OffsetDown(TransceiverState& state, std::string_view parameters) {
  return MoveOffset(state, -1, parameters);
}

// Zeroes the offset but leaves the RIT and XIT switches as they are.
CommandResult OffsetClear(TransceiverState& state, std::string_view parameters) {
  if (!parameters.empty()) return std::nullopt;
  state.offset_hz = 0;
  return std::string();
}

}  // namespace halverin::sim
