// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/radio_sets.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "net/radio_readings.h"
#include "net/rig_errors.h"
#include "radio/commands.h"
#include "radio/filters.h"
#include "radio/if_fields.h"

namespace halverin {
namespace {

constexpr long kLowestHz = 30'000, kHighestHz = 30'000'000;

SetResult Refused(int code) { return {code, "", false, {}}; }
SetResult Done() { return {0, "", false, {}}; }
SetResult Send(std::string commands, bool changes_polled = false,
               std::vector<ReportShows> shows = {}) {
  return {0, commands + std::string(cmd::kInformationRead), changes_polled, std::move(shows)};
}

ReportShows Field(std::size_t at, char digit) { return {at, std::string(1, digit)}; }

std::optional<long> Integer(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Hertz as an integer or a decimal ("7074000.000000"), rounded.
std::optional<long> Hertz(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Far beyond any frequency: refused before rounding could overflow.
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value > 1e12)
    return std::nullopt;
  return std::lround(value);
}

// Eleven digits of hertz, as the "FA" and "FB" commands carry them.
std::string HertzField(long hz) {
  std::string digits = std::to_string(hz);
  return std::string(11 - digits.size(), '0') + digits;
}

// "FA…;" or "FB…;" as the A and B keys send it. A VFO the radio does not
// show now is read back, so its new frequency is known once it is reported.
SetResult FrequencyOf(const ClientAnswers& r, char function, const std::string& text) {
  const auto hz = Hertz(text);
  if (!hz || *hz < kLowestHz || *hz > kHighestHz) return Refused(rig::kInvalid);
  if (function == '2') return Refused(rig::kNotAvailable);  // a channel has no frequency to set
  const bool vfo_a = function == '0';
  const std::string field = HertzField(*hz);
  std::string commands = cmd::Frequency(vfo_a ? cmd::kSetVfoA : cmd::kSetVfoB, field);
  // The VFO read answers after the set, so the report behind it is the set's.
  if (ReadIf(r.completed_if).function != std::string(1, function)) {
    commands += vfo_a ? cmd::kVfoARead : cmd::kVfoBRead;
    return Send(commands);
  }
  return Send(
      commands, false,
      {{.at = kIfFrequencyAt, .text = field, .dial_moves = true}, Field(kIfFunctionAt, function)});
}

std::optional<char> ModeDigit(const std::string& token) {
  if (token == "LSB" || token == "PKTLSB") return '1';
  if (token == "USB" || token == "PKTUSB") return '2';
  if (token == "CW") return '3';
  if (token == "FM" || token == "PKTFM") return '4';
  if (token == "AM") return '5';
  if (token == "RTTY") return '6';
  if (token == "CWR" || token == "CW-R") return '7';
  if (token == "RTTYR" || token == "RTTY-R") return '9';
  return std::nullopt;
}

// The filters for a passband argument: nothing when they stay as they are.
std::optional<std::string> FiltersFor(const SetBasis& basis, const std::string& mode,
                                      long passband) {
  if (passband == kPassbandNoChange) return std::nullopt;
  const long wanted = passband == kPassbandNormal ? NormalPassband(mode) : passband;
  const FilterPair& pair = NearestPassband(wanted);
  if (basis.settled && PassbandOf(basis.radio) == pair.width_hz) return std::nullopt;
  return cmd::Filters(pair.first_if, pair.second_if) + std::string(cmd::kFiltersRead);
}

// The source dialogs' codes: 0 VFO A, 1 VFO B, 2 memory.
std::optional<char> SourceDigit(const std::string& vfo) {
  if (vfo == "VFOA") return '0';
  if (vfo == "VFOB") return '1';
  if (vfo == "MEM") return '2';
  return std::nullopt;
}

// The receive-source dialog's memory choice reads the current channel first.
std::string ReceiveOn(char source, const ClientAnswers& r) {
  if (source != '2') return cmd::ReceiveOn(source);
  const IfReading f = ReadIf(r.completed_if);
  return cmd::MemoryReadOfReport(f.split, f.channel) + cmd::ReceiveOn('2');
}

// Clicks of F6/F7 from where the offset stands; through F8 when that is
// shorter or when the target is zero.
std::optional<std::string> OffsetMoves(long from, long to) {
  const auto clicks = [](long hz) { return (std::labs(hz) + kOffsetStepHz / 2) / kOffsetStepHz; };
  const auto moves = [&clicks](long delta) {
    std::string text;
    for (long i = clicks(delta); i > 0; --i) text += delta > 0 ? cmd::kOffsetUp : cmd::kOffsetDown;
    return text;
  };
  if (to == 0) return std::string(cmd::kOffsetClear);
  const long direct = clicks(to - from), cleared = clicks(to);
  if (direct <= cleared && direct <= kMaxOffsetClicks) return moves(to - from);
  if (cleared > kMaxOffsetClicks) return std::nullopt;
  return std::string(cmd::kOffsetClear) + moves(to);
}

// J and Z: the offset, then the RIT or XIT switch as F5 or X sends it.
// While something on its way may still move the offset or the switch, the
// offset goes through F8 and the switch is sent whatever it shows.
SetResult Offset(const SetBasis& basis, const SetRequestWords& args, std::string_view letters,
                 const std::string& flag) {
  const auto to = Integer(args[0]);
  const auto from = OffsetHz(basis.radio);
  if (!to || std::labs(*to) > kMaxOffsetHz) return Refused(rig::kInvalid);
  if (!from) return Refused(rig::kNotAvailable);
  const auto moves = basis.settled ? OffsetMoves(*from, *to) : OffsetMoves(0, *to);
  if (!moves) return Refused(rig::kInvalid);
  const std::string cleared = basis.settled || *to == 0 ? "" : std::string(cmd::kOffsetClear);
  const char want = *to != 0 ? '1' : '0';
  const std::string toggle =
      basis.settled && flag == std::string(1, want) ? "" : cmd::OnOff(letters, want);
  return Send(cleared + *moves + toggle);
}

}  // namespace

long NormalPassband(const std::string& mode) {
  if (mode == "CW" || mode == "CWR" || mode == "RTTY" || mode == "RTTYR") return 500;
  if (mode == "AM") return 6000;
  if (mode == "FM" || mode == "PKTFM") return 12000;
  return 2700;
}

SetResult SetFrequency(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  const auto f = FunctionsOf(r);
  if (!f) return Refused(rig::kNotAvailable);
  return FrequencyOf(r, f->receive, args[0]);
}

// The mode, then the filter pair nearest to the passband asked for.
SetResult SetMode(const SetBasis& basis, const SetRequestWords& args) {
  const auto digit = ModeDigit(args[0]);
  const auto passband = Integer(args[1]);
  if (!digit || !passband || *passband < kPassbandNoChange) return Refused(rig::kInvalid);
  const auto filters = FiltersFor(basis, args[0], *passband);
  return Send(cmd::Mode(std::string(1, *digit)) + filters.value_or(""), true,
              {Field(kIfModeAt, *digit)});
}

// The receive function; in split the transmitter stays on the other one
// (on this radio choosing the receive function moves the transmitter too).
SetResult SetVfo(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  if (args[0] == "currVFO") return Done();
  const auto target = SourceDigit(args[0]);
  if (!target) return Refused(rig::kInvalid);
  const auto f = FunctionsOf(r);
  if (!f) return Refused(rig::kNotAvailable);
  if (*target == f->receive && basis.settled) return Done();
  if (f->transmitting) return Refused(rig::kNotAvailable);
  std::string commands = ReceiveOn(*target, r);
  if (f->split) commands += cmd::TransmitOn(f->transmit != *target ? f->transmit : f->receive);
  return Send(commands, false, {Field(kIfFunctionAt, *target)});
}

SetResult SetPtt(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  const auto ptt = Integer(args[0]);
  if (!ptt || *ptt < 0 || *ptt > 3) return Refused(rig::kInvalid);
  // The radio must never be left transmitting: "rx;" always goes, as a
  // report may lag whatever keyed it; keying is left out only when nothing
  // on its way could have unkeyed the transmitter the report shows.
  const auto f = FunctionsOf(r);
  if (f && basis.settled && *ptt != 0 && f->transmitting) return Done();
  return Send(std::string(*ptt == 0 ? cmd::kReceive : cmd::kTransmit), false,
              {Field(kIfTxRxAt, *ptt == 0 ? '0' : '1')});
}

// Split is where the radio transmits: off puts the transmitter on the
// receive source again.
SetResult SetSplitVfo(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  const auto split = Integer(args[0]);
  if (!split || (*split != 0 && *split != 1)) return Refused(rig::kInvalid);
  const auto f = FunctionsOf(r);
  if (!f) return Refused(rig::kNotAvailable);
  const auto named = SourceDigit(args[1]);
  if (args[1] != "currVFO" && !named) return Refused(rig::kInvalid);
  const char tx = *split == 0 || !named ? f->receive : *named;
  if (tx == f->transmit && basis.settled) return Done();
  return Send(cmd::TransmitOn(tx), false, {Field(kIfSplitAt, tx == f->receive ? '0' : '1')});
}

SetResult SetTxFrequency(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  const auto f = FunctionsOf(r);
  if (!f) return Refused(rig::kNotAvailable);
  const auto tx = SplitTransmitFunction(*f);
  if (!tx) return Refused(rig::kNotAvailable);
  return FrequencyOf(r, *tx, args[0]);
}

// The transmit VFO's mode cannot be set without moving the receiver to it:
// granted only where it already stands.
SetResult SetTxMode(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  const auto digit = ModeDigit(args[0]);
  const auto passband = Integer(args[1]);
  if (!digit || !passband || *passband < kPassbandNoChange) return Refused(rig::kInvalid);
  const auto f = FunctionsOf(r);
  const auto tx = f ? SplitTransmitFunction(*f) : std::nullopt;
  if (!tx) return Refused(rig::kNotAvailable);
  if (r.mode_of_function[*tx - '0'] != std::string(1, *digit)) return Refused(rig::kNotAvailable);
  if (FiltersFor(SetBasis{r, true}, args[0], *passband)) return Refused(rig::kNotAvailable);
  return Done();
}

SetResult SetRit(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  return Offset(basis, args, cmd::kRit, ReadIf(r.completed_if).rit);
}

SetResult SetXit(const SetBasis& basis, const SetRequestWords& args) {
  const ClientAnswers& r = basis.radio;
  return Offset(basis, args, cmd::kXit, ReadIf(r.completed_if).xit);
}

}  // namespace halverin
