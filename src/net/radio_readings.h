#pragma once
// What the clients' gets read: the radio's state as its answers left it.
// Nothing when the radio has not told us yet.
#include <optional>
#include <string>

#include "core/radio_state.h"

namespace halverin {

struct ModeReading {
  std::string mode;   // the protocol's mode token
  long passband = 0;  // Hz; 0 when the filters are not known
};

struct SplitReading {
  bool on = false;
  std::string tx_vfo;
};

std::optional<long> FrequencyHz(const RadioState& r);
std::optional<ModeReading> Mode(const RadioState& r);
// "VFOA", "VFOB" or "MEM".
std::optional<std::string> VfoName(const RadioState& r);
std::optional<bool> Transmitting(const RadioState& r);
std::optional<SplitReading> Split(const RadioState& r);
// The transmit VFO's frequency as last reported.
std::optional<long> TxFrequencyHz(const RadioState& r);
// The shared RIT/XIT offset in Hz, whether or not it is switched on.
std::optional<long> OffsetHz(const RadioState& r);
std::optional<long> RitHz(const RadioState& r);
std::optional<long> XitHz(const RadioState& r);
// dB relative to S9, from the last "SM" answer.
std::optional<long> StrengthDb(const RadioState& r);
// From the last "RM" answer of the SWR meter.
std::optional<double> Swr(const RadioState& r);

}  // namespace halverin
