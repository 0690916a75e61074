// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/radio_readings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/answer_fields.h"
#include "radio/filters.h"
#include "radio/if_fields.h"

namespace halverin {
namespace {

// Turns the raw text of the radio's last completed answers into functions, frequencies, modes,
// offsets and meter values, keeping no state of its own. The frequency and mode gets first ask
// FunctionsOf, which decodes the "IF" answer, which function receives and which transmits. They
// then take the value from that answer or from what is recorded for the function. The offset and
// meter gets go straight to the answer they need. Text that is absent or malformed gives nothing
// rather than a guess, except that an unknown passband is 0.
bool IsFunction(const std::string& code) { return code == "0" || code == "1" || code == "2"; }
bool IsFlag(const std::string& flag) { return flag == "0" || flag == "1"; }

// Memory has no counterpart and maps to itself, so split shown on memory gives '2' on both sides.
char OtherVfo(char function) { return function == '0' ? '1' : function == '1' ? '0' : '2'; }

// Exactly eleven digits, as HertzField writes them for a set: "00007074000" gives 7074000. A field
// not yet filled fails the size test.
std::optional<long> HzOfField(const std::string& field) {
  if (field.size() != 11 || !AllDigits(field)) return std::nullopt;
  return NumberOf(field);
}

// Indexed by the mode digit, with an entry for each of 0 to 9; the empty one at 0 marks a digit
// that names no mode.
constexpr std::array<std::string_view, 10> kModeTokens = {
    "", "LSB", "USB", "CW", "FM", "AM", "RTTY", "CWR", "CW", "RTTYR"};  // "8" is TUNE, a carrier

// The passband is that of the current filters, whichever function the digit came from.
std::optional<ModeReading> ModeOfDigit(const ClientAnswers& r, const std::string& digit) {
  if (digit.size() != 1 || !AllDigits(digit)) return std::nullopt;
  const std::string_view token = kModeTokens[digit[0] - '0'];
  if (token.empty()) return std::nullopt;
  return ModeReading{std::string(token), PassbandOf(r)};
}

// Along the SWR scale the display draws: readings 0, 6, 14, 20 and 30 stand
// under 1, 1.5, 2, 3 and the scale's end.
double SwrOfReading(long v) {
  constexpr std::array<std::pair<double, double>, 5> kScale = {
      {{0, 1.0}, {6, 1.5}, {14, 2.0}, {20, 3.0}, {30, 5.0}}};
  if (v <= 0) return 1.0;
  const auto reading = static_cast<double>(v);
  for (std::size_t i = 1; i < kScale.size(); ++i) {
    const auto [x0, y0] = kScale[i - 1];
    const auto [x1, y1] = kScale[i];
    // The points ascend, so the first one not below the reading closes its segment. Reading 10
    // lies between 6 and 14: 1.5 + 0.5 * 4 / 8 = 1.75.
    if (reading <= x1) return y0 + (y1 - y0) * (reading - x0) / (x1 - x0);
  }
  // Past the scale's end the value stays at 5.0.
  return kScale.back().second;
}

// The reading of an "RM" answer of the given meter kind.
std::optional<long> MeterReading(const ClientAnswers& r, char kind) {
  const std::string reading = Mid(r.completed_rm, 4, 4);
  // The last answer may be for another meter; its kind must match, or an ALC reading would pass
  // for SWR.
  if (Mid(r.completed_rm, 3, 1) != std::string(1, kind) || reading.size() != 4 ||
      !AllDigits(reading))
    return std::nullopt;
  return NumberOf(reading);
}

}  // namespace

std::optional<Functions> FunctionsOf(const ClientAnswers& r) {
  if (r.completed_if.empty()) return std::nullopt;
  const IfReading f = ReadIf(r.completed_if);
  // Checked before the first character is taken; callers also index by the digits returned from
  // here.
  if (!IsFunction(f.function) || !IsFlag(f.split) || !IsFlag(f.txrx)) return std::nullopt;
  Functions out;
  out.split = f.split == "1";
  out.transmitting = f.txrx == "1";
  const char shown = f.function[0];
  out.receive = out.transmit = shown;
  if (!out.split) return out;
  if (!out.transmitting) {
    // While receiving, the answer names the receive function, so the transmitter is on the other
    // VFO.
    out.transmit = OtherVfo(shown);
    return out;
  }
  // While transmitting in split, the answer names the transmit function, so the receive one must
  // come from what was noted before. With '1' shown, a noted '2' gives memory; a noted '1' or
  // nothing usable falls back to '0'.
  const bool known = IsFunction(r.receive_function) && r.receive_function[0] != shown;
  out.receive = known ? r.receive_function[0] : OtherVfo(shown);
  return out;
}

std::optional<char> SplitTransmitFunction(const Functions& f) {
  if (f.split) return f.transmit;
  // Without this test OtherVfo would hand back memory itself as the transmit side.
  if (f.receive == '2') return std::nullopt;
  return OtherVfo(f.receive);
}

std::string VfoNameOf(char function) {
  if (function == '0') return "VFOA";
  if (function == '1') return "VFOB";
  return "MEM";
}

// What the last "IF" answer says of a function, or, for one it does not
// show now, what the radio last reported of it.
std::optional<long> FrequencyOfFunctionHz(const ClientAnswers& r, char function) {
  // The digit becomes an array index below, so anything else stops here.
  if (function < '0' || function > '2') return std::nullopt;
  return HzOfField(r.frequency_of_function[function - '0']);
}

std::optional<ModeReading> ModeOfFunction(const ClientAnswers& r, char function) {
  if (function < '0' || function > '2') return std::nullopt;
  return ModeOfDigit(r, r.mode_of_function[function - '0']);
}

std::optional<long> FrequencyHz(const ClientAnswers& r) {
  const auto f = FunctionsOf(r);
  if (!f) return std::nullopt;
  // While receiving, the answer's own frequency belongs to the receive function. In split
  // transmission it is the transmitter's, so the recorded value is used instead.
  if (!f->transmitting) return HzOfField(ReadIf(r.completed_if).frequency_field);
  return FrequencyOfFunctionHz(r, f->receive);
}

std::optional<long> TxFrequencyHz(const ClientAnswers& r) {
  const auto f = FunctionsOf(r);
  if (!f) return std::nullopt;
  const auto tx = SplitTransmitFunction(*f);
  if (!tx) return std::nullopt;
  // Out of split, keyed on VFO A, the split side is VFO B: the answer shows A, so B's recorded
  // frequency is given.
  if (f->transmitting && *tx == f->transmit)
    return HzOfField(ReadIf(r.completed_if).frequency_field);
  return FrequencyOfFunctionHz(r, *tx);
}

std::optional<ModeReading> Mode(const ClientAnswers& r) {
  const auto f = FunctionsOf(r);
  if (!f) return std::nullopt;
  return ModeOfFunction(r, f->receive);
}

std::optional<ModeReading> TxMode(const ClientAnswers& r) {
  const auto f = FunctionsOf(r);
  if (!f) return std::nullopt;
  const auto tx = SplitTransmitFunction(*f);
  if (!tx) return std::nullopt;
  return ModeOfFunction(r, *tx);
}

long PassbandOf(const ClientAnswers& r) { return PassbandHz(r.completed_fl).value_or(0); }

std::optional<long> OffsetHz(const ClientAnswers& r) {
  if (r.completed_if.empty()) return std::nullopt;
  const std::string offset = ReadIf(r.completed_if).offset;
  // A sign and four digits are required: "-0120" gives -120.
  if (offset.size() != 5 || (offset[0] != '+' && offset[0] != '-') || !AllDigits(offset.substr(1)))
    return std::nullopt;
  const long hz = NumberOf(offset.substr(1));
  return offset[0] == '-' ? -hz : hz;
}

std::optional<long> RitHz(const ClientAnswers& r) {
  const auto offset = OffsetHz(r);
  if (!offset) return std::nullopt;
  // Switched off reads as 0, not as nothing; nothing means the offset itself could not be read.
  return ReadIf(r.completed_if).rit == "1" ? *offset : 0;
}

std::optional<long> XitHz(const ClientAnswers& r) {
  const auto offset = OffsetHz(r);
  if (!offset) return std::nullopt;
  return ReadIf(r.completed_if).xit == "1" ? *offset : 0;
}

// The S-meter reads 0 to 30: S0 to S9 in the first half (6 dB an S unit),
// S9 to S9+60 dB in the second.
std::optional<long> StrengthDb(const ClientAnswers& r) {
  const std::string reading = Mid(r.completed_sm, 3, 4);
  if (reading.size() != 4 || !AllDigits(reading)) return std::nullopt;
  const long v = std::min(NumberOf(reading), 30L);
  // Multiplying first keeps the integer division from losing whole steps: 10 gives 540 / 15 - 54 =
  // -18, 15 gives 0, and 20 gives 20.
  return v <= 15 ? v * 54 / 15 - 54 : (v - 15) * 4;
}

std::optional<double> Swr(const ClientAnswers& r) {
  const auto reading = MeterReading(r, '1');
  if (!reading) return std::nullopt;
  return SwrOfReading(*reading);
}

std::optional<double> Alc(const ClientAnswers& r) {
  const auto reading = MeterReading(r, '3');
  if (!reading) return std::nullopt;
  // Capped so the result stays within 1; a reading of 15 gives 0.5.
  return static_cast<double>(std::min(*reading, 30L)) / 30.0;
}

}  // namespace halverin
