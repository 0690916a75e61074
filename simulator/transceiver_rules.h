// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the radio's controls relate: which frequency and mode it is working
// on, what counts as split, and the limits a tuning change must respect.
// Shared by the commands and by the operator's actions on the front panel.
#include <cstdint>

#include "simulator/transceiver_state.h"

namespace halverin::sim {

// While transmitting the radio works on its transmit function.
Function ActiveFunction(const TransceiverState& state);
std::int64_t FrequencyOf(const TransceiverState& state, Function function);
int ModeOf(const TransceiverState& state, Function function);
// The frequency the display shows: RIT shifts the receive frequency and XIT
// the transmit frequency; an empty memory channel shows nothing at all.
std::int64_t ShownFrequency(const TransceiverState& state);
bool SplitOn(const TransceiverState& state);

const MemoryChannel& CurrentChannel(const TransceiverState& state);
MemoryChannel& CurrentChannel(TransceiverState& state);

bool InTuningRange(std::int64_t hz);
// Sets a VFO; a locked dial leaves it where it is.
void SetVfo(TransceiverState& state, Function vfo, std::int64_t hz);
// Moves the VFO or memory channel in use, as the microphone's UP/DN keys do:
// a VFO by `vfo_hz` per step, a memory channel to the next channel.
void StepUpDown(TransceiverState& state, int direction, std::int64_t vfo_hz);
void SetMode(TransceiverState& state, int mode);
// Keying the transmitter stops a scan, as the PTT does.
void SetTransmitting(TransceiverState& state, bool transmit);

}  // namespace halverin::sim
