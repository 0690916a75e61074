// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/dump_state.h"

#include <cstdio>
#include <string>

#include "net/rig_caps.h"
#include "net/set_timing.h"

namespace halverin {
namespace {

using namespace caps;

// start end modes low-power high-power (mW; -1: receive only) vfos antennas
std::string RangeLine(const Range& range) {
  char line[96];
  std::snprintf(line, sizeof line, "%ld.000000 %ld.000000 0x%llx %d %d 0x%llx 0x%x\n", range.low_hz,
                range.high_hz, kModes, range.low_mw, range.high_mw, kVfos, 1u);
  return line;
}

constexpr const char* kRangeEnd = "0 0 0 0 0 0 0\n";

std::string Hex(unsigned long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx\n", value);
  return text;
}

std::string Pair(Bits modes, long value) {
  char text[40];
  std::snprintf(text, sizeof text, "0x%llx %ld\n", modes, value);
  return text;
}

std::string FilterLines() {
  std::string s;
  for (const Filter& filter : Filters()) s += Pair(filter.modes, filter.width_hz);
  return s + "0 0\n";
}

// The settings that follow the fixed records, one "key=value" a line.
std::string Settings() {
  std::string s;
  s += "vfo_ops=0x0\n";
  s += "ptt_type=" + Hex(kPttRig);
  s += "targetable_vfo=" + Hex(kTargetable);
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
  for (const Range& range : ReceiveRanges()) s += RangeLine(range);
  s += kRangeEnd;
  for (const Range& range : TransmitRanges()) s += RangeLine(range);
  s += kRangeEnd;
  s += Pair(kModes, kTuningStepHz);
  s += "0 0\n";
  s += FilterLines();
  // RIT and XIT: as far as one set moves the offset (clicks of the normal step).
  s += std::to_string(MaxOffsetHz()) + "\n";
  s += std::to_string(MaxOffsetHz()) + "\n";
  s += "0\n";  // IF shift
  s += "0\n";  // announcements
  s += "\n";   // preamplifiers
  s += "\n";   // attenuators
  s += Hex(kFunctionsRead);
  s += Hex(kFunctionsSet);
  s += Hex(kLevelsRead);
  s += Hex(kLevelsSet);
  s += Hex(0);  // parameters read, set
  s += Hex(0);
  return s + Settings();
}

}  // namespace halverin
