#include "net/radio_readings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/answer_fields.h"

namespace halverin {
namespace {

bool Heard(const RadioState& r) { return !r.IfAnswer.empty(); }

std::optional<long> HzOfField(const std::string& field) {
  if (field.size() != 11 || !AllDigits(field)) return std::nullopt;
  return NumberOf(field);
}

constexpr std::array<std::string_view, 10> kModeTokens = {
    "", "LSB", "USB", "CW", "FM", "AM", "RTTY", "CWR", "CW", "RTTYR"};  // "8" is TUNE, a carrier

// The width of one IF filter code; 0 for no filter ("002" on the 8.83 MHz IF).
long FilterWidth(std::string_view code, bool first_if) {
  if (code == "002") return first_if ? 0 : 12000;
  if (code == "005") return 6000;
  if (code == "007") return 2700;
  if (code == "009") return 500;
  if (code == "010") return 270;
  return 0;
}

// The narrower of the two filters in the last "FL" answer.
long Passband(const RadioState& r) {
  const long first = FilterWidth(Mid(r.FlAnswer, 3, 3), true);
  const long second = FilterWidth(Mid(r.FlAnswer, 6, 3), false);
  if (first == 0) return second;
  if (second == 0) return first;
  return std::min(first, second);
}

std::string VfoOfFunction(const std::string& code) {
  if (code == "0") return "VFOA";
  if (code == "1") return "VFOB";
  return "MEM";
}

// Along the SWR scale the display draws: readings 0, 6, 14, 20 and 30 stand
// under 1, 1.5, 2, 3 and the scale's end.
double SwrOfReading(long v) {
  constexpr std::array<std::pair<double, double>, 5> kScale = {
      {{0, 1.0}, {6, 1.5}, {14, 2.0}, {20, 3.0}, {30, 5.0}}};
  if (v <= 0) return 1.0;
  for (std::size_t i = 1; i < kScale.size(); ++i) {
    const auto [x0, y0] = kScale[i - 1];
    const auto [x1, y1] = kScale[i];
    if (v <= x1) return y0 + (y1 - y0) * (static_cast<double>(v) - x0) / (x1 - x0);
  }
  return kScale.back().second;
}

}  // namespace

std::optional<long> FrequencyHz(const RadioState& r) {
  if (!Heard(r)) return std::nullopt;
  return HzOfField(Mid(r.IfAnswer, 3, 11));
}

std::optional<ModeReading> Mode(const RadioState& r) {
  if (!Heard(r) || r.ModeCode.size() != 1 || !AllDigits(r.ModeCode)) return std::nullopt;
  const std::string_view token = kModeTokens[r.ModeCode[0] - '0'];
  if (token.empty()) return std::nullopt;
  return ModeReading{std::string(token), Passband(r)};
}

std::optional<std::string> VfoName(const RadioState& r) {
  if (!Heard(r) || (r.FunctionCode != "0" && r.FunctionCode != "1" && r.FunctionCode != "2"))
    return std::nullopt;
  return VfoOfFunction(r.FunctionCode);
}

std::optional<bool> Transmitting(const RadioState& r) {
  if (!Heard(r) || (r.TxRxFlag != "0" && r.TxRxFlag != "1")) return std::nullopt;
  return r.TxRxFlag == "1";
}

std::optional<SplitReading> Split(const RadioState& r) {
  const auto vfo = VfoName(r);
  if (!vfo || (r.SplitFlag != "0" && r.SplitFlag != "1")) return std::nullopt;
  if (r.SplitFlag == "0") return SplitReading{false, *vfo};
  if (*vfo == "VFOA") return SplitReading{true, "VFOB"};
  if (*vfo == "VFOB") return SplitReading{true, "VFOA"};
  return SplitReading{true, "MEM"};
}

std::optional<long> TxFrequencyHz(const RadioState& r) {
  const auto split = Split(r);
  if (!split) return std::nullopt;
  if (!split->on) return FrequencyHz(r);
  if (split->tx_vfo == "VFOA") return HzOfField(r.frequency_of_function[0]);
  if (split->tx_vfo == "VFOB") return HzOfField(r.frequency_of_function[1]);
  return std::nullopt;
}

std::optional<long> OffsetHz(const RadioState& r) {
  if (!Heard(r)) return std::nullopt;
  const std::string offset = FromEnd(r.IfAnswer, 19, 5);
  if (offset.size() != 5 || (offset[0] != '+' && offset[0] != '-') || !AllDigits(offset.substr(1)))
    return std::nullopt;
  const long hz = NumberOf(offset.substr(1));
  return offset[0] == '-' ? -hz : hz;
}

std::optional<long> RitHz(const RadioState& r) {
  const auto offset = OffsetHz(r);
  if (!offset) return std::nullopt;
  return r.RitFlag == "1" ? *offset : 0;
}

std::optional<long> XitHz(const RadioState& r) {
  const auto offset = OffsetHz(r);
  if (!offset) return std::nullopt;
  return r.XitFlag == "1" ? *offset : 0;
}

// The S-meter reads 0 to 30: S0 to S9 in the first half (6 dB an S unit),
// S9 to S9+60 dB in the second.
std::optional<long> StrengthDb(const RadioState& r) {
  const std::string reading = Mid(r.SmAnswer, 3, 4);
  if (reading.size() != 4 || !AllDigits(reading)) return std::nullopt;
  const long v = std::min(NumberOf(reading), 30L);
  return v <= 15 ? v * 54 / 15 - 54 : (v - 15) * 4;
}

std::optional<double> Swr(const RadioState& r) {
  const std::string reading = Mid(r.rm_answer, 4, 4);
  if (Mid(r.rm_answer, 3, 1) != "1" || reading.size() != 4 || !AllDigits(reading))
    return std::nullopt;
  return SwrOfReading(NumberOf(reading));
}

}  // namespace halverin
