// SPDX-License-Identifier: GPL-3.0-or-later
// The front panel and the radio's own scan: changes that do not come from
// the line but are reported on it.
#include <algorithm>

#include "simulator/radio_model.h"
#include "simulator/transceiver_rules.h"

namespace halverin::sim {
namespace {

constexpr std::int64_t kVfoScanStepHz = 1'000;

// The remainder of a negative number is negative in C++, hence the second addition and remainder:
// for N channels, -1 gives -1, then N - 1, the last channel.
int WrapChannel(int channel) {
  return ((channel % kMemoryChannels) + kMemoryChannels) % kMemoryChannels;
}

// Starts at the channel after the current one and goes round once, so the current channel is tried
// last. If no channel is both stored and free of lockout, the loop runs out and the selection
// stays put.
void ScanMemories(TransceiverState& state) {
  for (int tries = 1; tries <= kMemoryChannels; ++tries) {
    const int number = WrapChannel(state.current_channel + tries);
    const MemoryChannel& next = state.channels[static_cast<std::size_t>(number)];
    if (!next.Empty() && !next.lockout) {
      state.current_channel = number;
      return;
    }
  }
}

void ScanVfo(TransceiverState& state) {
  std::int64_t hz = FrequencyOf(state, state.rx_function) + kVfoScanStepHz;
  // A step beyond the upper edge restarts exactly at the lower edge; the overshoot is not carried
  // over.
  if (hz > kHighestHz) hz = kLowestHz;
  SetVfo(state, state.rx_function, hz);
}

}  // namespace

std::string RadioModel::OperatorTurnsDial(int steps_of_10hz) {
  // A full copy, taken before any change, is what ReportIfChanged compares with; taken later it
  // would hide the change.
  const TransceiverState before = state_;
  const Function function = ActiveFunction(state_);
  // On a memory channel the dial moves nothing, so the comparison finds no difference and no
  // report is sent.
  if (function != Function::Memory) {
    // Widening to 64 bits before multiplying keeps a large step count from overflowing int.
    const std::int64_t hz = FrequencyOf(state_, function) + std::int64_t{10} * steps_of_10hz;
    SetVfo(state_, function, std::clamp(hz, kLowestHz, kHighestHz));
  }
  return ReportIfChanged(before);
}

// Moves the selected channel even while a VFO is in use, and passes over empty or locked-out
// channels like any other, unlike the scan.
std::string RadioModel::OperatorTurnsChannelKnob(int clicks) {
  const TransceiverState before = state_;
  state_.current_channel = WrapChannel(state_.current_channel + clicks);
  return ReportIfChanged(before);
}

std::string RadioModel::OperatorPressesTransmit(bool transmit) {
  const TransceiverState before = state_;
  SetTransmitting(state_, transmit);
  return ReportIfChanged(before);
}

void RadioModel::SignalChanges(int s_meter) {
  state_.readings.s_meter = std::clamp(s_meter, 0, 30);
}

std::string RadioModel::ScanStep() {
  // Transmitting pauses the scan without clearing scan_on, so it carries on from the same place
  // afterwards.
  if (!state_.scan_on || state_.transmitting) return {};
  const TransceiverState before = state_;
  if (state_.rx_function == Function::Memory) {
    ScanMemories(state_);
  } else {
    ScanVfo(state_);
  }
  return ReportIfChanged(before);
}

}  // namespace halverin::sim
