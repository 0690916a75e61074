// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's vocabulary: every command text the program sends is spelled
// here, so the rest of the program names what it asks for. Two letters,
// parameters, ";"; upper or lower case exactly as the radio is sent them.
#include <string>
#include <string_view>

namespace halverin::cmd {

// Reads, each sent as it stands.
inline constexpr std::string_view kInformationRead = "IF;";       // behind most key commands
inline constexpr std::string_view kInformationReadAlone = "if;";  // the recovery; after "tn"
inline constexpr std::string_view kFiltersRead = "fl;";
inline constexpr std::string_view kPitchRead = "pt;";
inline constexpr std::string_view kSMeterRead = "sm;";
inline constexpr std::string_view kMeterRead = "rm;";
inline constexpr std::string_view kModelRead = "id;";
inline constexpr std::string_view kVfoARead = "fa;";  // a VFO the display does not show
inline constexpr std::string_view kVfoBRead = "fb;";

// Commands without parameters.
inline constexpr std::string_view kAutoInformationOn = "AI1;";
inline constexpr std::string_view kOffsetDown = "rd;";
inline constexpr std::string_view kOffsetUp = "ru;";
inline constexpr std::string_view kOffsetClear = "rc;";
inline constexpr std::string_view kVoice = "vr;";
inline constexpr std::string_view kTransmit = "tx;";
inline constexpr std::string_view kReceive = "rx;";
inline constexpr std::string_view kStepUp = "up;";  // on a memory channel
inline constexpr std::string_view kStepDown = "dn;";

// The letters of the commands that take a digit (`OnOff`) or a frequency.
inline constexpr std::string_view kReceiveOn = "fr";
inline constexpr std::string_view kTransmitOn = "ft";
inline constexpr std::string_view kRit = "rt";
inline constexpr std::string_view kScan = "sc";
inline constexpr std::string_view kAip = "mx";
inline constexpr std::string_view kLock = "lk";
inline constexpr std::string_view kFineStep = "fs";
inline constexpr std::string_view kXit = "xt";
inline constexpr std::string_view kMeterFunction = "rm";
inline constexpr std::string_view kToneNumber = "tn";
inline constexpr std::string_view kSetVfoA = "FA";  // a keyed-in or copied frequency
inline constexpr std::string_view kSetVfoB = "FB";
inline constexpr std::string_view kTuneVfoA = "fa";  // one tuning step
inline constexpr std::string_view kTuneVfoB = "fb";

inline std::string OnOff(std::string_view letters, char digit) {
  return std::string(letters) + digit + ";";
}
// Function digits: '0' VFO A, '1' VFO B, '2' memory.
inline std::string ReceiveOn(char function) { return OnOff(kReceiveOn, function); }
inline std::string TransmitOn(char function) { return OnOff(kTransmitOn, function); }
inline std::string Mode(std::string_view mode) { return "md" + std::string(mode) + ";"; }
inline std::string MeterFunction(char digit) { return OnOff(kMeterFunction, digit); }
inline std::string Frequency(std::string_view letters, std::string_view field) {
  return std::string(letters) + std::string(field) + ";";
}
inline std::string MemoryRead(std::string_view split, std::string_view channel) {
  return "mr" + std::string(split) + " " + std::string(channel) + ";";
}
// The memory read of the channel a report names, its fields as the report
// gave them: nothing unless the split flag is a digit 0 or 1 and the channel
// two digits, so no noise on the line goes back out to the radio.
inline std::string MemoryReadOfReport(std::string_view split, std::string_view channel) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (split.size() != 1 || (split[0] != '0' && split[0] != '1')) return {};
  if (channel.size() != 2 || !digit(channel[0]) || !digit(channel[1])) return {};
  return MemoryRead(split, channel);
}
// Recalls channel nn and receives on the memory; the text ends with a second ";".
inline std::string MemoryChannelRecall(std::string_view nn) {
  return "mc " + std::string(nn) + ";" + ReceiveOn('2') + ";";
}
inline std::string Filters(std::string_view first_if, std::string_view second_if) {
  return "FL" + std::string(first_if) + std::string(second_if) + ";";
}
inline std::string Pitch(std::string_view code) { return "pt" + std::string(code) + ";"; }
inline std::string ToneNumber(std::string_view nn) {
  return std::string(kToneNumber) + std::string(nn) + ";";
}
// The memory write as its fields stand: 24 characters for a complete one.
inline std::string MemoryWrite(std::string_view split, std::string_view channel,
                               std::string_view frequency, std::string_view mode,
                               std::string_view lockout, std::string_view tone_on,
                               std::string_view tone_number) {
  return "MW" + std::string(split) + " " + std::string(channel) + std::string(frequency) +
         std::string(mode) + std::string(lockout) + std::string(tone_on) +
         std::string(tone_number) + " ;";
}

}  // namespace halverin::cmd
