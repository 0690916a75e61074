// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/answer_format.h"
#include "simulator/command_handlers.h"
#include "simulator/command_parameters.h"
#include "simulator/transceiver_rules.h"

namespace halverin::sim {
namespace {

// The caller has already built the answer when the parameters are checked, so what builds it
// should not change the state: it runs for a rejected command too.
CommandResult ReadOnly(std::string answer, std::string_view parameters) {
  if (!parameters.empty()) return std::nullopt;
  return answer;
}

}  // namespace

CommandResult Information(TransceiverState& state, std::string_view parameters) {
  return ReadOnly(InformationAnswer(state), parameters);
}

CommandResult SMeter(TransceiverState& state, std::string_view parameters) {
  return ReadOnly(SMeterAnswer(state), parameters);
}

CommandResult MeterFunction(TransceiverState& state, std::string_view parameters) {
  if (parameters.empty()) return MeterAnswer(state);
  const auto meter = NumberIn(parameters, 1, 0, 3);
  if (!meter) return std::nullopt;
  // The digit is cast straight to Meter, so the range 0 to 3 and the enum's values must be kept in
  // step.
  state.meter = static_cast<Meter>(*meter);
  return std::string();
}

CommandResult Identify(TransceiverState& state, std::string_view parameters) {
  return ReadOnly(IdentityAnswer(state), parameters);
}

// Succeeds silently, even with automatic information on, because changes asked for over the line
// are not reported. While transmitting, ScanStep stands still.
CommandResult TransmitOn(TransceiverState& state, std::string_view parameters) {
  if (!parameters.empty()) return std::nullopt;
  SetTransmitting(state, true);
  return std::string();
}

CommandResult TransmitOff(TransceiverState& state, std::string_view parameters) {
  if (!parameters.empty()) return std::nullopt;
  SetTransmitting(state, false);
  return std::string();
}

// Switching this on sends no report by itself; the next change at the front panel does. SwitchOn
// clears it again.
CommandResult AutoInformation(TransceiverState& state, std::string_view parameters) {
  return OnOffCommand(state.auto_info, "AI", parameters);
}

}  // namespace halverin::sim
