// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What this server offers its clients, in the protocol's bit values and
// names. "\dump_state", "\dump_caps" and the lists ("V ?", "M ?", "l ?" ...)
// are all written from here, so none of them names what the server cannot do.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halverin::caps {

using Bits = unsigned long long;

inline constexpr Bits kAm = 1ull << 0, kCw = 1ull << 1, kUsb = 1ull << 2, kLsb = 1ull << 3,
                      kRtty = 1ull << 4, kFm = 1ull << 5, kCwR = 1ull << 7, kRttyR = 1ull << 8;
inline constexpr Bits kModes = kAm | kCw | kUsb | kLsb | kRtty | kFm | kCwR | kRttyR;
inline constexpr Bits kVfoA = 1ull << 0, kVfoB = 1ull << 1, kVfoMem = 1ull << 28;
inline constexpr Bits kVfos = kVfoA | kVfoB | kVfoMem;
inline constexpr Bits kLevelSwr = 1ull << 28, kLevelAlc = 1ull << 29, kLevelStrength = 1ull << 30;
inline constexpr Bits kLevelsRead = kLevelSwr | kLevelAlc | kLevelStrength;
inline constexpr Bits kLevelsSet = 0;
// No function (LOCK, NB, ...) is read or set: the program only toggles them.
inline constexpr Bits kFunctionsRead = 0, kFunctionsSet = 0;
// Frequency and mode may be aimed at a VFO other than the current one, so
// the client library reads and sets split without switching VFOs itself.
inline constexpr Bits kTargetableFrequency = 1ull << 0, kTargetableMode = 1ull << 1;
inline constexpr Bits kTargetable = kTargetableFrequency | kTargetableMode;
inline constexpr unsigned kPttRig = 1;
inline constexpr long kTuningStepHz = 10;
inline constexpr std::string_view kModelName = "TS-450S", kMakerName = "Kenwood";

// The names of the bits set, lowest first, each followed by a blank, as the
// protocol lists them ("VFOA VFOB MEM ").
std::string VfoNames(Bits vfos);
std::string ModeNames(Bits modes);
std::string LevelNames(Bits levels);
std::string FunctionNames(Bits functions);
// Every name the modes go by, the spellings with a hyphen too ("CWR CW-R"),
// one blank between.
std::string ModeSpellings(Bits modes);
// The protocol's name of one mode bit ("USB"); empty for none.
std::string_view ModeName(Bits mode);

struct Filter {
  Bits modes;
  long width_hz;
};
// The normal filter of each mode first, then every width the sets choose from.
std::vector<Filter> Filters();
// As the client library reads that list: the first width listed for the
// mode, and the first narrower and wider one listed after it (0: none).
long NormalWidth(Bits mode);
long NarrowWidth(Bits mode);
long WideWidth(Bits mode);
// What the radio receives, and the amateur bands it transmits on, 160 m to
// 10 m, with the least and most power (mW; -1: receive only).
struct Range {
  long low_hz, high_hz;
  int low_mw, high_mw;
};
std::span<const Range> ReceiveRanges();
std::span<const Range> TransmitRanges();
// How far one set moves the RIT/XIT offset.
long MaxOffsetHz();

// A width as the protocol's long texts write one: "2.7000 kHz", "500.0 Hz".
std::string FrequencyText(long hz);

}  // namespace halverin::caps
