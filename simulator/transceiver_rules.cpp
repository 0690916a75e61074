// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/transceiver_rules.h"

#include <algorithm>

namespace halverin::sim {

// Answers questions about the radio's state and makes the changes that depend on more than one
// field. The functions keep nothing themselves: each works on the TransceiverState passed in.
// Reading goes from the function in use to its VFO or to the current memory channel.
Function ActiveFunction(const TransceiverState& state) {
  return state.transmitting ? state.tx_function : state.rx_function;
}

std::int64_t FrequencyOf(const TransceiverState& state, Function function) {
  switch (function) {
    case Function::VfoA: return state.vfo_a_hz;
    case Function::VfoB: return state.vfo_b_hz;
    case Function::Memory: return CurrentChannel(state).frequency_hz;
  }
  return 0;
}

int ModeOf(const TransceiverState& state, Function function) {
  switch (function) {
    case Function::VfoA: return state.mode_a;
    case Function::VfoB: return state.mode_b;
    case Function::Memory: return CurrentChannel(state).mode;
  }
  return 0;
}

std::int64_t ShownFrequency(const TransceiverState& state) {
  const std::int64_t base = FrequencyOf(state, ActiveFunction(state));
  // Returned before the shift, or an empty channel with an offset of 500 would show 500 Hz.
  if (base == 0) return 0;
  const bool shifted = state.transmitting ? state.xit_on : state.rit_on;
  return std::max<std::int64_t>(0, base + (shifted ? state.offset_hz : 0));
}

bool SplitOn(const TransceiverState& state) {
  if (state.rx_function != state.tx_function) return true;
  // Receiving and sending on the same channel is still split when the channel itself was stored
  // so.
  return state.rx_function == Function::Memory && CurrentChannel(state).split;
}

const MemoryChannel& CurrentChannel(const TransceiverState& state) {
  return state.channels[static_cast<std::size_t>(state.current_channel)];
}

MemoryChannel& CurrentChannel(TransceiverState& state) {
  return state.channels[static_cast<std::size_t>(state.current_channel)];
}

bool InTuningRange(std::int64_t hz) { return hz >= kLowestHz && hz <= kHighestHz; }

void SetVfo(TransceiverState& state, Function vfo, std::int64_t hz) {
  // Only the lock is checked here; the range is left to the caller, as StepUpDown does by
  // clamping.
  if (state.lock_on) return;
  if (vfo == Function::VfoA) state.vfo_a_hz = hz;
  if (vfo == Function::VfoB) state.vfo_b_hz = hz;
}

void StepUpDown(TransceiverState& state, int direction, std::int64_t vfo_hz) {
  if (state.lock_on) return;
  const Function function = state.rx_function;
  if (function == Function::Memory) {
    // Adding the channel count keeps the remainder from going negative: from channel 0 one step
    // down gives 99 % 100 = 99, and from 99 one step up gives 0.
    state.current_channel = (state.current_channel + direction + kMemoryChannels) % kMemoryChannels;
    return;
  }
  const std::int64_t hz = FrequencyOf(state, function) + direction * vfo_hz;
  SetVfo(state, function, std::clamp(hz, kLowestHz, kHighestHz));
}

// Follows the receive function even while transmitting, and the dial lock does not hold it back.
void SetMode(TransceiverState& state, int mode) {
  switch (state.rx_function) {
    case Function::VfoA: state.mode_a = mode; break;
    case Function::VfoB: state.mode_b = mode; break;
    case Function::Memory: CurrentChannel(state).mode = mode; break;
  }
}

void SetTransmitting(TransceiverState& state, bool transmit) {
  state.transmitting = transmit;
  if (transmit) state.scan_on = false;
}

}  // namespace halverin::sim
