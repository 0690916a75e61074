// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/answer_format.h"
#include "simulator/command_handlers.h"
#include "simulator/command_parameters.h"
#include "simulator/transceiver_rules.h"

namespace halverin::sim {
namespace {

// The channel number stands behind a blank ("MC 05;"); a bare number is
// taken as well.
std::optional<int> ChannelNumber(std::string_view text) {
  if (text.size() == 3 && text[0] == ' ') text.remove_prefix(1);
  return NumberIn(text, 2, 0, kMemoryChannels - 1);
}

struct MemoryWriteFields {
  int number = 0;
  MemoryChannel channel;
};

// d " " nn fffffffffff m l t nn " " — the closing blank may be left off.
std::optional<MemoryWriteFields> ParseMemoryWrite(std::string_view p) {
  if (p.size() == 21 && p[20] == ' ') p.remove_suffix(1);
  if (p.size() != 20 || p[1] != ' ') return std::nullopt;
  const auto split = Switch(p.substr(0, 1));
  const auto number = NumberIn(p.substr(2, 2), 2, 0, kMemoryChannels - 1);
  const auto hz = FixedDigits(p.substr(4, 11), 11);
  const auto mode = NumberIn(p.substr(15, 1), 1, 1, 9);
  const auto lockout = Switch(p.substr(16, 1));
  const auto tone_on = Switch(p.substr(17, 1));
  const auto tone = NumberIn(p.substr(18, 2), 2, 0, 38);
  if (!split || !number || !hz || !mode || !lockout || !tone_on || !tone) return std::nullopt;
  if (*hz != 0 && !InTuningRange(*hz)) return std::nullopt;
  return MemoryWriteFields{*number, MemoryChannel{*split, *hz, *mode, *lockout, *tone_on, *tone}};
}

}  // namespace

CommandResult MemoryChannelSelect(TransceiverState& state, std::string_view parameters) {
  if (parameters.empty()) return "MC " + Digits(state.current_channel, 2) + ";";
  const auto number = ChannelNumber(parameters);
  if (!number) return std::nullopt;
  state.current_channel = *number;
  return std::string();
}

// A frequency of zero empties the channel.
CommandResult MemoryWrite(TransceiverState& state, std::string_view parameters) {
  const auto fields = ParseMemoryWrite(parameters);
  if (!fields) return std::nullopt;
  state.channels[static_cast<std::size_t>(fields->number)] = fields->channel;
  return std::string();
}

// The answer reports the channel as stored, its own split flag included,
// whichever split digit the question carried.
CommandResult MemoryRead(TransceiverState& state, std::string_view parameters) {
  if (!state.answers_memory_read) return std::string();
  if (parameters.empty() || !Switch(parameters.substr(0, 1))) return std::nullopt;
  const auto number = ChannelNumber(parameters.substr(1));
  if (!number) return std::nullopt;
  return MemoryAnswer(state.channels[static_cast<std::size_t>(*number)], *number);
}

}  // namespace halverin::sim
