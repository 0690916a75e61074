// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/dump_state.h"

#include <array>
#include <cstdio>
#include <string>

#include "net/radio_sets.h"
#include "net/set_timing.h"
#include "radio/filters.h"

namespace halverin {
namespace {

// The protocol's bit values.
constexpr unsigned kAm = 1u << 0, kCw = 1u << 1, kUsb = 1u << 2, kLsb = 1u << 3, kRtty = 1u << 4,
                   kFm = 1u << 5, kCwR = 1u << 7, kRttyR = 1u << 8;
constexpr unsigned kModes = kAm | kCw | kUsb | kLsb | kRtty | kFm | kCwR | kRttyR;
constexpr unsigned kVfoA = 1u << 0, kVfoB = 1u << 1, kVfoMem = 1u << 28;
constexpr unsigned kVfos = kVfoA | kVfoB | kVfoMem;
constexpr unsigned long long kLevelSwr = 1ull << 28, kLevelAlc = 1ull << 29,
                             kLevelStrength = 1ull << 30;
// Which settings a request may aim at a VFO other than the current one:
// frequency and mode, so the client library reads and sets split without
// switching VFOs itself.
constexpr unsigned kTargetableFrequency = 1u << 0, kTargetableMode = 1u << 1;
constexpr unsigned kPttRig = 1;

struct Band {
  long low, high;
};

// The amateur bands the transmitter covers, 160 m to 10 m.
constexpr std::array<Band, 9> kTransmitBands = {{{1'800'000, 2'000'000},
                                                 {3'500'000, 4'000'000},
                                                 {7'000'000, 7'300'000},
                                                 {10'100'000, 10'150'000},
                                                 {14'000'000, 14'350'000},
                                                 {18'068'000, 18'168'000},
                                                 {21'000'000, 21'450'000},
                                                 {24'890'000, 24'990'000},
                                                 {28'000'000, 29'700'000}}};

// start end modes low-power high-power (mW; -1: receive only) vfos antennas
std::string Range(long low, long high, int low_mw, int high_mw) {
  char line[96];
  std::snprintf(line, sizeof line, "%ld.000000 %ld.000000 0x%x %d %d 0x%x 0x%x\n", low, high,
                kModes, low_mw, high_mw, kVfos, 1u);
  return line;
}

constexpr const char* kRangeEnd = "0 0 0 0 0 0 0\n";

std::string Hex(unsigned long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx\n", value);
  return text;
}

std::string Pair(unsigned modes, long value) {
  char text[40];
  std::snprintf(text, sizeof text, "0x%x %ld\n", modes, value);
  return text;
}

// The width of each filter pair, for the modes it is normal for first.
std::string Filters() {
  std::string s;
  s += Pair(kLsb | kUsb, NormalPassband("USB"));
  s += Pair(kCw | kCwR | kRtty | kRttyR, NormalPassband("CW"));
  s += Pair(kAm, NormalPassband("AM"));
  s += Pair(kFm, NormalPassband("FM"));
  for (const FilterPair& pair : PassbandChoices()) s += Pair(kModes, pair.width_hz);
  return s + "0 0\n";
}

// The settings that follow the fixed records, one "key=value" a line.
std::string Settings() {
  std::string s;
  s += "vfo_ops=0x0\n";
  s += "ptt_type=" + Hex(kPttRig);
  s += "targetable_vfo=" + Hex(kTargetableFrequency | kTargetableMode);
  s += "has_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\nhas_get_freq=1\n";
  s += "has_set_conf=0\nhas_get_conf=0\nhas_power2mW=0\nhas_mW2power=0\n";
  // The longest a set may wait for its reply.
  s += "timeout=" + std::to_string(kSetReplyBound.count()) + "\n";
  s += "rig_model=2\n";
  s += "rigctld_version=HALVERIN " HALVERIN_VERSION "\n";
  return s + "done\n";
}

}  // namespace

std::string DumpStateLines() {
  std::string s;
  s += "1\n";  // protocol version
  s += "2\n";  // the client's model: NET rigctl
  s += "2\n";  // ITU region
  s += Range(30'000, 30'000'000, -1, -1);
  s += kRangeEnd;
  for (const Band& band : kTransmitBands) s += Range(band.low, band.high, 5000, 100000);
  s += kRangeEnd;
  s += Pair(kModes, 10);  // tuning step
  s += "0 0\n";
  s += Filters();
  // RIT and XIT: as far as one set moves the offset (clicks of the normal step).
  s += std::to_string(kMaxOffsetClicks * kOffsetStepHz) + "\n";
  s += std::to_string(kMaxOffsetClicks * kOffsetStepHz) + "\n";
  s += "0\n";   // IF shift
  s += "0\n";   // announcements
  s += "\n";    // preamplifiers
  s += "\n";    // attenuators
  s += Hex(0);  // functions read, set
  s += Hex(0);
  s += Hex(kLevelSwr | kLevelAlc | kLevelStrength);  // levels read, set
  s += Hex(0);
  s += Hex(0);  // parameters read, set
  s += Hex(0);
  return s + Settings();
}

}  // namespace halverin
