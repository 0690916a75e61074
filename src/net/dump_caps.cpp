// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/dump_caps.h"

#include <cstdio>
#include <string>

#include "net/rig_caps.h"
#include "net/set_timing.h"

namespace halverin {
namespace {

using namespace caps;

// Prints one offset as a symmetric span, whole kHz before the point and the remaining Hz after it:
// 9990 gives "-9.990kHz/+9.990kHz" and 0 gives "-0.0kHz/+0.0kHz".
std::string KiloHertz(long hz) {
  char text[96];
  std::snprintf(text, sizeof text, "-%ld.%ldkHz/+%ld.%ldkHz", hz / 1000, hz % 1000, hz / 1000,
                hz % 1000);
  return text;
}

// Dividing by 1000.0 keeps fractions of a watt, and %g drops trailing zeros: 5500 gives "5.5 W",
// 100000 gives "100 W".
std::string Watts(int mw) {
  char text[24];
  std::snprintf(text, sizeof text, "%g W", mw / 1000.0);
  return text;
}

// Every range is listed with the full VFO and mode lists, not with lists of its own. The power
// line appears only for transmit ranges.
std::string Ranges(const char* title, std::span<const Range> ranges, bool transmit) {
  std::string s = std::string(title) + " ranges #1 for TBD:\n";
  for (const Range& range : ranges) {
    s += "\t" + std::to_string(range.low_hz) + " Hz - " + std::to_string(range.high_hz) + " Hz\n";
    s += "\t\tVFO list: " + VfoNames(kVfos) + "\n";
    s += "\t\tMode list: " + ModeNames(kModes) + "\n";
    s += "\t\tAntenna list: ANT1 \n";
    if (transmit)
      s += "\t\tLow power: " + Watts(range.low_mw) + ", High power: " + Watts(range.high_mw) + "\n";
  }
  return s;
}

// Each entry brings its own leading newline, so the title stays on a line by itself and the last
// entry needs the newline added at the end.
std::string FilterLines() {
  std::string s = "Filters:";
  for (const Filter& filter : Filters())
    s += "\n\t" + FrequencyText(filter.width_hz) + ":   \t" + ModeNames(filter.modes);
  return s + "\n";
}

}  // namespace

// The text starts with a newline and ends without one, unless it is empty; DumpCapsLines puts its
// title before it and the closing newline after it.
std::string BandwidthLines() {
  std::string s;
  for (int i = 0; i < 64; ++i) {
    // Tries each bit of the mode mask as a mode of its own. The constant has to be 1ull, since
    // shifting a plain int would be undefined for the higher bits.
    const Bits mode = 1ull << i;
    // Skips bits that are not among the modes offered, and modes without a normal width.
    if (!(kModes & mode) || NormalWidth(mode) == 0) continue;
    s += "\n\t" + std::string(ModeName(mode)) + "\tNormal: " + FrequencyText(NormalWidth(mode)) +
         ",\tNarrow: " + FrequencyText(NarrowWidth(mode)) +
         ",\tWide: " + FrequencyText(WideWidth(mode));
  }
  return s;
}

// Builds the dump from top to bottom, so the order of the statements is the order of the lines.
// Fixed texts stand beside values taken from the capability constants and functions; a change to
// those shows here without an edit.
std::string DumpCapsLines() {
  std::string s;
  s += "Caps dump for model: 2\n";
  s += "Model name:\t" + std::string(kModelName) + "\n";
  s += "Mfg name:\t" + std::string(kMakerName) + "\n";
  // The version is joined to the text as adjacent literals, so HALVERIN_VERSION must expand to a
  // string literal.
  s += "Backend version:\tHALVERIN " HALVERIN_VERSION "\n";
  s += "Rig type:\tOther Receiver Transmitter Transceiver \n";
  s += "PTT type:\tRig capable\n";
  s += "DCD type:\tNone\n";
  // The radio's own line, as the program speaks it.
  s += "Port type:\tRS-232\n";
  s += "Serial speed: 4800..4800 bauds, 8N2 CTS/RTS\n";
  // The label says mS, so kSetReplyBound must count in milliseconds for the line to be true.
  s += "Write delay: 0mS, timeout " + std::to_string(kSetReplyBound.count()) + "mS, 0 retry\n";
  s += "Post Write delay: 0mS\n";
  s += std::string("Has targetable VFO: ") + (kTargetable ? "Y" : "N") + "\n";
  s += "Has async data support: N\n";
  s += "Announce: 0x0\n";
  // RIT and XIT print the same limit, both from MaxOffsetHz().
  s += "Max RIT: " + KiloHertz(MaxOffsetHz()) + "\n";
  s += "Max XIT: " + KiloHertz(MaxOffsetHz()) + "\n";
  s += "Max IF-SHIFT: " + KiloHertz(0) + "\n";
  s += "Preamp: None\nAttenuator: None\n";
  s += "CTCSS: None\nDCS: None\n";
  s += "Get functions: " + FunctionNames(kFunctionsRead) + "\n";
  s += "Set functions: " + FunctionNames(kFunctionsSet) + "\n";
  // What the gets answer: the SWR from 1 to the scale's end, the ALC from 0
  // to 1, the S-meter in dB from S0 to S9+60.
  s += "Get level: SWR(1..5/0) ALC(0..1/0) STRENGTH(-54..60/0) \n";
  s += "Set level: " + LevelNames(kLevelsSet) + "\n";
  s += "Get parameters: \nSet parameters: \n";
  s += "Mode list: " + ModeNames(kModes) + "\n";
  s += "VFO list: " + VfoNames(kVfos) + "\n";
  s += "VFO Ops: \nScan Ops: \n";
  s += "Number of banks:\t0\n";
  s += "Memory name desc size:\t0\n";
  s += "Memories:\n\t0..99:   \tMEM\n\t  Mem caps: \n";
  s += Ranges("TX", TransmitRanges(), true);
  s += Ranges("RX", ReceiveRanges(), false);
  s += "Tuning steps:\n\t" + FrequencyText(kTuningStepHz) + ":   \t" + ModeNames(kModes) + "\n";
  s += "Tuning steps status:\tOK (0)\n";
  s += FilterLines();
  s += "Bandwidths:" + BandwidthLines() + "\n";
  // What a client may ask of the radio through this server.
  const struct {
    const char* what;
    bool set, get;
  } abilities[] = {
      {"Frequency", true, true}, {"Mode", true, true},       {"VFO", true, true},
      {"PTT", true, true},       {"Split Freq", true, true}, {"Split Mode", true, true},
      {"Split VFO", true, true}, {"RIT", true, true},        {"XIT", true, true},
      {"Func", false, false},    {"Level", false, true},     {"Mem", false, true}};
  for (const auto& a : abilities) {
    s += std::string("Can set ") + a.what + ":\t" + (a.set ? "Y" : "N") + "\n";
    s += std::string("Can get ") + a.what + ":\t" + (a.get ? "Y" : "N") + "\n";
  }
  s += "Can get Power Stat:\tY\n";
  s += "\nOverall backend warnings: 0   \n";
  return s;
}

}  // namespace halverin
