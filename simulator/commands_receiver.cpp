// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>

#include "simulator/answer_format.h"
#include "simulator/command_handlers.h"
#include "simulator/command_parameters.h"
#include "simulator/transceiver_rules.h"

namespace halverin::sim {
namespace {

// Filter codes the radio's two IF filter positions accept.
constexpr std::array kFilterCodes{0, 2, 3, 5, 7, 9, 10};

// A code that failed to parse arrives as nullopt and is refused here too, so callers need one test
// for both bad digits and an unknown filter.
bool KnownFilter(std::optional<std::int64_t> code) {
  return code && std::find(kFilterCodes.begin(), kFilterCodes.end(), *code) != kFilterCodes.end();
}

// The common body of the two-digit commands. Both bounds are themselves valid values, and `value`
// is written only after the number has passed, so a rejected command keeps the old setting.
CommandResult TwoDigitSetting(int& value, const char* letters, std::string_view parameters, int low,
                              int high) {
  if (parameters.empty()) return TwoDigitAnswer(letters, value);
  const auto number = NumberIn(parameters, 2, low, high);
  if (!number) return std::nullopt;
  value = *number;
  return std::string();
}

}  // namespace

CommandResult Mode(TransceiverState& state, std::string_view parameters) {
  // A read reports the mode of whichever function is active at the moment, so the same "MD;" can
  // answer differently after a change of function.
  if (parameters.empty()) return "MD" + Digits(ModeOf(state, ActiveFunction(state)), 1) + ";";
  const auto mode = NumberIn(parameters, 1, 1, 9);
  if (!mode) return std::nullopt;
  SetMode(state, *mode);
  return std::string();
}

// Takes two three-digit codes back to back, the 883 filter first. "002010" stores 2 and 10;
// "002004" is rejected because 4 is not a known code. Both are checked before either is stored, so
// a bad second code cannot leave half a change behind.
CommandResult Filters(TransceiverState& state, std::string_view parameters) {
  if (parameters.empty()) return FilterAnswer(state);
  // The exact length has to be settled before the substr calls, which would throw on text shorter
  // than their start position.
  if (parameters.size() != 6) return std::nullopt;
  const auto if_883 = FixedDigits(parameters.substr(0, 3), 3);
  const auto if_455 = FixedDigits(parameters.substr(3, 3), 3);
  if (!KnownFilter(if_883) || !KnownFilter(if_455)) return std::nullopt;
  state.filter_883 = static_cast<int>(*if_883);
  state.filter_455 = static_cast<int>(*if_455);
  return std::string();
}

// Codes count 50-Hz steps above 400 Hz, up to 1000 Hz.
CommandResult CwPitch(TransceiverState& state, std::string_view parameters) {
  return TwoDigitSetting(state.cw_pitch, "PT", parameters, 0, 12);
}

CommandResult PassbandLow(TransceiverState& state, std::string_view parameters) {
  // Without the passband control even a plain read is rejected, so the sender gets "?;" and not a
  // made-up value.
  if (!state.has_passband) return std::nullopt;
  return TwoDigitSetting(state.passband_low, "SL", parameters, 0, 22);
}

CommandResult PassbandHigh(TransceiverState& state, std::string_view parameters) {
  if (!state.has_passband) return std::nullopt;
  return TwoDigitSetting(state.passband_high, "SH", parameters, 0, 22);
}

// The tone the radio encodes on a VFO; a memory channel keeps its own.
CommandResult ToneNumber(TransceiverState& state, std::string_view parameters) {
  // Numbering starts at 1 here, so "TN00;" is rejected, whereas a memory channel may be written
  // with tone 0.
  return TwoDigitSetting(state.tone_number, "TN", parameters, 1, 38);
}

CommandResult Aip(TransceiverState& state, std::string_view parameters) {
  return OnOffCommand(state.aip_on, "MX", parameters);
}

// The announcement is heard, not sent: nothing changes and nothing answers.
CommandResult Voice(TransceiverState&, std::string_view parameters) {
  if (!parameters.empty()) return std::nullopt;
  // An empty string means accepted in silence; nullopt would make the radio send "?;".
  return std::string();
}

}  // namespace halverin::sim
