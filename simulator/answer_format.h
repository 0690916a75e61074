// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the radio sends back, each ending in ";". Numbers are written
// as fixed-width digits with leading zeros, the way the radio frames them.
#include <cstdint>
#include <string>

#include "simulator/transceiver_state.h"

namespace halverin::sim {

// Right-aligned digits; the highest digits are dropped if the value is wider.
std::string Digits(std::int64_t value, int width);

// "IF" and 35 characters: the transceiver information.
std::string InformationAnswer(const TransceiverState& state);
// A memory channel in the layout of the memory-write command.
std::string MemoryAnswer(const MemoryChannel& channel, int number);

std::string FrequencyAnswer(char vfo_letter, std::int64_t hz);
std::string FilterAnswer(const TransceiverState& state);
std::string TwoDigitAnswer(const char* letters, int value);
std::string SMeterAnswer(const TransceiverState& state);
std::string MeterAnswer(const TransceiverState& state);
std::string IdentityAnswer(const TransceiverState& state);

}  // namespace halverin::sim
