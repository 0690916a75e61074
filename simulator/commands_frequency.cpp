// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/answer_format.h"
#include "simulator/command_handlers.h"
#include "simulator/command_parameters.h"
#include "simulator/transceiver_rules.h"

namespace halverin::sim {
namespace {

// The microphone's UP/DN keys move a VFO in 10-Hz steps.
constexpr std::int64_t kUpDownStepHz = 10;

// Serves reads and writes for either VFO. Empty parameters read; anything else must be 11 digits
// inside the tuning range, so "FA00014250000;" sets 14.25 MHz. A rejected value returns before
// SetVfo, leaving the state as it was.
CommandResult VfoCommand(TransceiverState& state, Function vfo, std::string_view parameters) {
  const char letter = vfo == Function::VfoA ? 'A' : 'B';
  if (parameters.empty()) return FrequencyAnswer(letter, FrequencyOf(state, vfo));
  const auto hz = FixedDigits(parameters, 11);
  if (!hz || !InTuningRange(*hz)) return std::nullopt;
  SetVfo(state, vfo, *hz);
  return std::string();
}

// The reference picks which function is read or written, so "FR" and "FT" share one body. The
// digit is the enum's own numeric value in both directions: reordering Function would change what
// goes over the line.
CommandResult FunctionCommand(Function& function, const char* letters,
                              std::string_view parameters) {
  if (parameters.empty()) return letters + Digits(static_cast<int>(function), 1) + ";";
  const auto digit = NumberIn(parameters, 1, 0, 2);
  if (!digit) return std::nullopt;
  function = static_cast<Function>(*digit);
  return std::string();
}

// `direction` is +1 or -1 and carries the sign of the step. The step stays 10 Hz whether or not
// fine tuning is on, unlike the RIT/XIT offset step.
CommandResult UpDown(TransceiverState& state, int direction, std::string_view parameters) {
  if (!parameters.empty()) return std::nullopt;
  StepUpDown(state, direction, kUpDownStepHz);
  return std::string();
}

}  // namespace

CommandResult SetOrReadVfoA(TransceiverState& state, std::string_view parameters) {
  return VfoCommand(state, Function::VfoA, parameters);
}

CommandResult SetOrReadVfoB(TransceiverState& state, std::string_view parameters) {
  return VfoCommand(state, Function::VfoB, parameters);
}

// Choosing the receive function makes the radio simplex again: transmission
// follows it until "FT" picks another function.
CommandResult ReceiveFunction(TransceiverState& state, std::string_view parameters) {
  CommandResult result = FunctionCommand(state.rx_function, "FR", parameters);
  // A read also yields a result, so the parameter test keeps "FR;" from ending split operation.
  // With receive on 0 and transmit on 1, "FR;" changes nothing, while "FR2;" puts both on 2.
  if (result && !parameters.empty()) state.tx_function = state.rx_function;
  return result;
}

// Writes the transmit function alone, so order matters when setting up split: "FR0;" then "FT1;"
// ends in split, but "FT1;" then "FR0;" ends with both on 0.
CommandResult TransmitFunction(TransceiverState& state, std::string_view parameters) {
  return FunctionCommand(state.tx_function, "FT", parameters);
}

CommandResult StepUp(TransceiverState& state, std::string_view parameters) {
  return UpDown(state, +1, parameters);
}

CommandResult StepDown(TransceiverState& state, std::string_view parameters) {
  return UpDown(state, -1, parameters);
}

CommandResult FrequencyLock(TransceiverState& state, std::string_view parameters) {
  return OnOffCommand(state.lock_on, "LK", parameters);
}

// MoveOffset reads this flag, and with it on the offset moves by 10 Hz instead of 20.
CommandResult FineStep(TransceiverState& state, std::string_view parameters) {
  return OnOffCommand(state.fine_on, "FS", parameters);
}

// Only raises or drops the flag; the frequency or channel moves later, in RadioModel::ScanStep.
CommandResult Scan(TransceiverState& state, std::string_view parameters) {
  return OnOffCommand(state.scan_on, "SC", parameters);
}

}  // namespace halverin::sim
