#include "net/radio_sets.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "net/radio_readings.h"
#include "net/rig_errors.h"

namespace halverin {
namespace {

constexpr long kLowestHz = 30'000, kHighestHz = 30'000'000;
constexpr std::string_view kReport = "IF;";

SetResult Refused(int code) { return {code, ""}; }
SetResult Send(std::string commands) { return {rig::kOk, commands + std::string(kReport)}; }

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

std::string FrequencyField(long hz) {
  std::string digits = std::to_string(hz);
  return std::string(11 - digits.size(), '0') + digits;
}

// "FA…;" or "FB…;" as the A and B keys send it.
SetResult FrequencyOf(const std::string& vfo, const std::string& text) {
  const auto hz = Hertz(text);
  if (!hz || *hz < kLowestHz || *hz > kHighestHz) return Refused(rig::kInvalid);
  if (vfo == "VFOA") return Send("FA" + FrequencyField(*hz) + ";");
  if (vfo == "VFOB") return Send("FB" + FrequencyField(*hz) + ";");
  return Refused(rig::kNotAvailable);  // a memory channel has no frequency to set
}

std::optional<char> ModeDigit(const std::string& token) {
  if (token == "LSB" || token == "PKTLSB") return '1';
  if (token == "USB" || token == "PKTUSB") return '2';
  if (token == "CW") return '3';
  if (token == "FM" || token == "PKTFM") return '4';
  if (token == "AM") return '5';
  if (token == "RTTY") return '6';
  return std::nullopt;
}

// The source dialogs' codes: 0 VFO A, 1 VFO B, 2 memory.
std::optional<char> SourceDigit(const std::string& vfo) {
  if (vfo == "VFOA") return '0';
  if (vfo == "VFOB") return '1';
  if (vfo == "MEM") return '2';
  return std::nullopt;
}

// The receive-source dialog's memory choice reads the current channel first.
std::string ReceiveOn(char source, const RadioState& r) {
  if (source != '2') return std::string("fr") + source + ";";
  return "mr" + r.SplitFlag + " " + r.MemChannel + ";fr2;";
}

// Clicks of F6/F7 from where the offset stands; through F8 when that is
// shorter or when the target is zero.
std::optional<std::string> OffsetMoves(long from, long to) {
  const auto clicks = [](long hz) { return (std::labs(hz) + kOffsetStepHz / 2) / kOffsetStepHz; };
  const auto moves = [&clicks](long delta) {
    std::string text;
    for (long i = clicks(delta); i > 0; --i) text += delta > 0 ? "ru;" : "rd;";
    return text;
  };
  if (to == 0) return std::string("rc;");
  const long direct = clicks(to - from), cleared = clicks(to);
  if (direct <= cleared && direct <= kMaxOffsetClicks) return moves(to - from);
  if (cleared > kMaxOffsetClicks) return std::nullopt;
  return "rc;" + moves(to);
}

// J and Z: the offset, then the RIT or XIT switch as F5 or X sends it.
SetResult Offset(const RadioState& r, const SetArgs& args, const char* letters,
                 const std::string& flag) {
  const auto to = Integer(args[0]);
  const auto from = OffsetHz(r);
  if (!to || std::labs(*to) > kMaxOffsetHz) return Refused(rig::kInvalid);
  if (!from) return Refused(rig::kNotAvailable);
  const auto moves = OffsetMoves(*from, *to);
  if (!moves) return Refused(rig::kInvalid);
  const char* want = *to != 0 ? "1" : "0";
  const std::string toggle = flag == want ? "" : std::string(letters) + want + ";";
  return Send(*moves + toggle);
}

}  // namespace

SetResult SetFrequency(const RadioState& r, const SetArgs& args) {
  const auto vfo = VfoName(r);
  if (!vfo) return Refused(rig::kNotAvailable);
  return FrequencyOf(*vfo, args[0]);
}

// The passband is left to the filters as they are set.
SetResult SetMode(const RadioState&, const SetArgs& args) {
  const auto digit = ModeDigit(args[0]);
  if (!digit || !Integer(args[1])) return Refused(rig::kInvalid);
  return Send(std::string("md") + *digit + ";");
}

SetResult SetVfo(const RadioState& r, const SetArgs& args) {
  if (args[0] == "currVFO") return {rig::kOk, ""};
  const auto source = SourceDigit(args[0]);
  if (!source) return Refused(rig::kInvalid);
  return Send(ReceiveOn(*source, r));
}

SetResult SetPtt(const RadioState&, const SetArgs& args) {
  const auto ptt = Integer(args[0]);
  if (!ptt || *ptt < 0 || *ptt > 3) return Refused(rig::kInvalid);
  return Send(*ptt == 0 ? "rx;" : "tx;");
}

// Split is where the radio transmits: off puts the transmitter on the
// receive source again.
SetResult SetSplitVfo(const RadioState& r, const SetArgs& args) {
  const auto split = Integer(args[0]);
  if (!split || (*split != 0 && *split != 1)) return Refused(rig::kInvalid);
  const auto rx = VfoName(r);
  if (!rx) return Refused(rig::kNotAvailable);
  const std::string tx = *split == 0 || args[1] == "currVFO" ? *rx : args[1];
  const auto source = SourceDigit(tx);
  if (!source) return Refused(rig::kInvalid);
  return Send(std::string("ft") + *source + ";");
}

SetResult SetTxFrequency(const RadioState& r, const SetArgs& args) {
  const auto split = Split(r);
  if (!split) return Refused(rig::kNotAvailable);
  return FrequencyOf(split->tx_vfo, args[0]);
}

SetResult SetRit(const RadioState& r, const SetArgs& args) {
  return Offset(r, args, "rt", r.RitFlag);
}

SetResult SetXit(const RadioState& r, const SetArgs& args) {
  return Offset(r, args, "xt", r.XitFlag);
}

}  // namespace halverin
