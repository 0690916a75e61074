// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/rig_protocol.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "core/answer_fields.h"
#include "net/dump_caps.h"
#include "net/dump_state.h"
#include "net/radio_readings.h"
#include "net/radio_sets.h"
#include "net/rig_caps.h"
#include "net/rig_errors.h"
#include "net/rig_request.h"
#include "radio/commands.h"
#include "radio/if_fields.h"

namespace halverin {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// What a getter hands back: with kOk the pairs in reply order, else a code and no values. The
// default form prints values without keys, so their order is all that tells a client which is
// which.
struct GetResult {
  int code = rig::kOk;
  Values values;
};

using Getter = GetResult (*)(const ClientAnswers&, const SetRequestWords&);
using Setter = SetResult (*)(const SetBasis&, const SetRequestWords&);
// A long answer of lines of its own, nothing when the radio has not told enough.
using LongText = std::optional<std::string> (*)(const ClientAnswers&);
// What "?" in place of the first word asks for: the names the command takes.
using List = std::string (*)();

enum class Kind { Get, Set, Text, Quit };

struct RigCommand {
  char letter;  // 0: reached by its long name only
  std::string_view name;
  std::size_t arity;
  Kind kind;
  Getter get = nullptr;
  Setter set = nullptr;
  LongText text = nullptr;
  List list = nullptr;
  // In the default form too, what it answers is followed by "RPRT 0": the
  // commands the protocol declares no output for (the sets, with their
  // lists; the capability dump; the lock mode).
  bool code_follows = false;
};

// A reading that came back empty is answered with RPRT -11, not with a zero the client would take
// for a real value.
GetResult Missing() { return {rig::kNotAvailable, {}}; }

template <typename T>
std::string Text(const T& value) {
  return std::to_string(value);
}

GetResult GetFrequency(const ClientAnswers& r, const SetRequestWords&) {
  const auto hz = FrequencyHz(r);
  if (!hz) return Missing();
  return {rig::kOk, {{"Frequency", Text(*hz)}}};
}

// Shared by GetMode and GetTxMode: the mode comes first, the passband second. The keys differ, but
// show only in the extended form.
GetResult ModeValues(const std::optional<ModeReading>& mode, const char* mode_key,
                     const char* passband_key) {
  if (!mode) return Missing();
  return {rig::kOk, {{mode_key, mode->mode}, {passband_key, Text(mode->passband)}}};
}

GetResult GetMode(const ClientAnswers& r, const SetRequestWords&) {
  return ModeValues(Mode(r), "Mode", "Passband");
}

GetResult GetTxMode(const ClientAnswers& r, const SetRequestWords&) {
  return ModeValues(TxMode(r), "TX Mode", "TX Passband");
}

GetResult GetVfo(const ClientAnswers& r, const SetRequestWords&) {
  const auto f = FunctionsOf(r);
  if (!f) return Missing();
  return {rig::kOk, {{"VFO", VfoNameOf(f->receive)}}};
}

GetResult GetPtt(const ClientAnswers& r, const SetRequestWords&) {
  const auto f = FunctionsOf(r);
  if (!f) return Missing();
  return {rig::kOk, {{"PTT", f->transmitting ? "1" : "0"}}};
}

GetResult GetSplitVfo(const ClientAnswers& r, const SetRequestWords&) {
  const auto f = FunctionsOf(r);
  if (!f) return Missing();
  return {rig::kOk, {{"Split", f->split ? "1" : "0"}, {"TX VFO", VfoNameOf(f->transmit)}}};
}

GetResult GetTxFrequency(const ClientAnswers& r, const SetRequestWords&) {
  const auto hz = TxFrequencyHz(r);
  if (!hz) return Missing();
  return {rig::kOk, {{"TX Frequency", Text(*hz)}}};
}

GetResult GetRit(const ClientAnswers& r, const SetRequestWords&) {
  const auto hz = RitHz(r);
  if (!hz) return Missing();
  return {rig::kOk, {{"RIT", Text(*hz)}}};
}

GetResult GetXit(const ClientAnswers& r, const SetRequestWords&) {
  const auto hz = XitHz(r);
  if (!hz) return Missing();
  return {rig::kOk, {{"XIT", Text(*hz)}}};
}

// Two decimals whatever the value: 1.5 gives "1.50". snprintf cuts a text that would not fit the
// buffer instead of writing past it.
std::string SwrText(double swr) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", swr);
  return text;
}

// The meter the radio reads out is the one the operator selected: once a
// reading shows another, asking again only costs the line.
bool OtherMeterSelected(const ClientAnswers& radio, const std::string& level) {
  if (radio.completed_rm.size() < 3) return false;
  return radio.completed_rm[2] != (level == "SWR" ? '1' : '3');
}

GetResult GetLevel(const ClientAnswers& r, const SetRequestWords& args) {
  if ((args[0] == "SWR" || args[0] == "ALC") && OtherMeterSelected(r, args[0]))
    return {rig::kInvalid, {}};
  if (args[0] == "STRENGTH") {
    const auto db = StrengthDb(r);
    if (!db) return Missing();
    return {rig::kOk, {{"Level Value", Text(*db)}}};
  }
  const auto meter = args[0] == "SWR" ? Swr(r) : args[0] == "ALC" ? Alc(r) : std::nullopt;
  if (!meter) return Missing();
  return {rig::kOk, {{"Level Value", SwrText(*meter)}}};
}

// Never a virtual VFO mode: requests carry no VFO argument.
GetResult CheckVfo(const ClientAnswers&, const SetRequestWords&) {
  return {rig::kOk, {{"ChkVFO", "0"}}};
}

// The client asks before every mode set; no client here can lock the mode.
GetResult GetLockMode(const ClientAnswers&, const SetRequestWords&) {
  return {rig::kOk, {{"Locked", "0"}}};
}

GetResult GetPowerStatus(const ClientAnswers& r, const SetRequestWords&) {
  if (r.completed_if.empty()) return Missing();
  return {rig::kOk, {{"Power Status", "1"}}};
}

// The radio's current memory channel, as its last report gives it.
GetResult GetMemory(const ClientAnswers& r, const SetRequestWords&) {
  if (r.completed_if.empty()) return Missing();
  const std::string channel = ReadIf(r.completed_if).channel;
  if (channel.size() != 2 || !AllDigits(channel)) return Missing();
  return {rig::kOk, {{"Memory#", Text(NumberOf(channel))}}};
}

// No function is offered: every one asked for is no such one here.
GetResult GetFunction(const ClientAnswers&, const SetRequestWords&) { return {rig::kInvalid, {}}; }
SetResult SetFunction(const SetBasis&, const SetRequestWords&) {
  SetResult refused;
  refused.code = rig::kNotAvailable;
  return refused;
}
// No level can be set.
SetResult SetLevel(const SetBasis& basis, const SetRequestWords& args) {
  return SetFunction(basis, args);
}

std::optional<char> FunctionOfVfoName(const ClientAnswers& r, const std::string& name) {
  if (name == "VFOA") return '0';
  if (name == "VFOB") return '1';
  if (name == "MEM") return '2';
  const auto f = FunctionsOf(r);
  if (name == "currVFO" && f) return f->receive;
  return std::nullopt;
}

// One VFO's frequency, mode and width as last reported, and the split.
GetResult GetVfoInfo(const ClientAnswers& r, const SetRequestWords& args) {
  const auto f = FunctionsOf(r);
  if (!f) return Missing();
  const auto function = FunctionOfVfoName(r, args[0]);
  if (!function) return {rig::kInvalid, {}};
  const auto hz = FrequencyOfFunctionHz(r, *function);
  const auto mode = ModeOfFunction(r, *function);
  if (!hz || !mode) return Missing();
  return {rig::kOk,
          {{"Freq", Text(*hz)},
           {"Mode", mode->mode},
           {"Width", Text(mode->passband)},
           {"Split", f->split ? "1" : "0"},
           {"SatMode", "0"}}};
}

GetResult GetVfoList(const ClientAnswers&, const SetRequestWords&) {
  return {rig::kOk, {{"VFOs", caps::VfoNames(caps::kVfos)}}};
}

GetResult GetModes(const ClientAnswers&, const SetRequestWords&) {
  return {rig::kOk,
          {{"Modes", caps::ModeSpellings(caps::kModes) + "\nBandwidths:" + BandwidthLines()}}};
}

// The CRC-32 the rig information's last line carries, of the lines before it.
unsigned long Crc32(std::string_view text) {
  unsigned long crc = 0xffffffffUL;
  for (const char c : text) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xedb88320UL : 0);
  }
  return ~crc & 0xffffffffUL;
}

std::string VfoInfoLine(const ClientAnswers& r, const Functions& f, char function) {
  const auto hz = FrequencyOfFunctionHz(r, function);
  const auto mode = ModeOfFunction(r, function);
  char line[160];
  std::snprintf(line, sizeof line, "VFO=%s Freq=%ld Mode=%s Width=%ld RX=%d TX=%d\n",
                VfoNameOf(function).c_str(), hz.value_or(0), mode ? mode->mode.c_str() : "None",
                mode ? mode->passband : 0L, f.receive == function ? 1 : 0,
                f.transmit == function ? 1 : 0);
  return line;
}

// Both VFOs as last reported (a VFO not reported yet as frequency 0, mode
// None), which of them receives and transmits, and the split.
std::optional<std::string> RigInfo(const ClientAnswers& r) {
  const auto f = FunctionsOf(r);
  if (!f) return std::nullopt;
  std::string text = VfoInfoLine(r, *f, '0') + VfoInfoLine(r, *f, '1');
  text += std::string("Split=") + (f->split ? "1" : "0") + " SatMode=0\n";
  text += "Rig=" + std::string(caps::kModelName) + "\nApp=HALVERIN\nVersion=20210506 1.0.0\n";
  char crc[32];
  std::snprintf(crc, sizeof crc, "CRC=0x%08lx\n", Crc32(text));
  return text + crc + "\n";
}

std::optional<std::string> DumpState(const ClientAnswers&) { return DumpStateLines(); }
std::optional<std::string> DumpCaps(const ClientAnswers&) { return DumpCapsLines(); }
// Over the network the configuration dump is the model's name alone: the
// settings of the serial port are the server's own business.
std::optional<std::string> DumpConf(const ClientAnswers&) {
  return "model: " + std::string(caps::kModelName) + "\n";
}

// Each list ends its line, whatever the names.
std::string VfoList() { return caps::VfoNames(caps::kVfos) + "\n"; }
std::string ModeList() { return caps::ModeNames(caps::kModes) + "\n"; }
std::string LevelsRead() { return caps::LevelNames(caps::kLevelsRead) + "\n"; }
std::string LevelsSet() { return caps::LevelNames(caps::kLevelsSet) + "\n"; }
std::string FunctionsRead() { return caps::FunctionNames(caps::kFunctionsRead) + "\n"; }
std::string FunctionsSet() { return caps::FunctionNames(caps::kFunctionsSet) + "\n"; }

constexpr std::array kCommands{
    RigCommand{'f', "get_freq", 0, Kind::Get, GetFrequency},
    RigCommand{'F', "set_freq", 1, Kind::Set, nullptr, SetFrequency},
    RigCommand{'m', "get_mode", 0, Kind::Get, GetMode},
    RigCommand{'M', "set_mode", 2, Kind::Set, nullptr, SetMode, nullptr, ModeList, true},
    RigCommand{'v', "get_vfo", 0, Kind::Get, GetVfo},
    RigCommand{'V', "set_vfo", 1, Kind::Set, nullptr, SetVfo, nullptr, VfoList, true},
    RigCommand{'t', "get_ptt", 0, Kind::Get, GetPtt},
    RigCommand{'T', "set_ptt", 1, Kind::Set, nullptr, SetPtt},
    RigCommand{'s', "get_split_vfo", 0, Kind::Get, GetSplitVfo},
    RigCommand{'S', "set_split_vfo", 2, Kind::Set, nullptr, SetSplitVfo},
    RigCommand{'i', "get_split_freq", 0, Kind::Get, GetTxFrequency},
    RigCommand{'I', "set_split_freq", 1, Kind::Set, nullptr, SetTxFrequency},
    RigCommand{'x', "get_split_mode", 0, Kind::Get, GetTxMode},
    RigCommand{'X', "set_split_mode", 2, Kind::Set, nullptr, SetTxMode},
    RigCommand{'j', "get_rit", 0, Kind::Get, GetRit},
    RigCommand{'J', "set_rit", 1, Kind::Set, nullptr, SetRit},
    RigCommand{'z', "get_xit", 0, Kind::Get, GetXit},
    RigCommand{'Z', "set_xit", 1, Kind::Set, nullptr, SetXit},
    RigCommand{'l', "get_level", 1, Kind::Get, GetLevel, nullptr, nullptr, LevelsRead},
    RigCommand{'L', "set_level", 2, Kind::Set, nullptr, SetLevel, nullptr, LevelsSet, true},
    RigCommand{'u', "get_func", 1, Kind::Get, GetFunction, nullptr, nullptr, FunctionsRead},
    RigCommand{'U', "set_func", 2, Kind::Set, nullptr, SetFunction, nullptr, FunctionsSet, true},
    RigCommand{'e', "get_mem", 0, Kind::Get, GetMemory},
    RigCommand{'q', "quit", 0, Kind::Quit},
    RigCommand{'1', "dump_caps", 0, Kind::Text, nullptr, nullptr, DumpCaps, nullptr, true},
    RigCommand{'3', "dump_conf", 0, Kind::Text, nullptr, nullptr, DumpConf, nullptr, true},
    RigCommand{0, "dump_state", 0, Kind::Text, nullptr, nullptr, DumpState},
    RigCommand{0, "chk_vfo", 0, Kind::Get, CheckVfo},
    RigCommand{0, "get_powerstat", 0, Kind::Get, GetPowerStatus},
    RigCommand{0, "get_lock_mode", 0, Kind::Get, GetLockMode, nullptr, nullptr, nullptr, true},
    RigCommand{0, "get_vfo_info", 1, Kind::Get, GetVfoInfo, nullptr, nullptr, VfoList},
    RigCommand{0, "get_rig_info", 0, Kind::Text, nullptr, nullptr, RigInfo},
    RigCommand{0, "get_vfo_list", 0, Kind::Get, GetVfoList},
    RigCommand{0, "get_modes", 0, Kind::Get, GetModes},
};

const RigCommand* Find(const RigRequest& request) {
  for (const RigCommand& command : kCommands) {
    // "f" and "\get_freq" reach the same row, while "get_freq" without its backslash finds none,
    // as a short command must be a single character. The test for letter 0 keeps a request of one
    // zero byte from matching the rows that have only a long name.
    if (request.long_name ? request.command == command.name
                          : request.command.size() == 1 && request.command[0] == command.letter &&
                                command.letter != 0)
      return &command;
  }
  return nullptr;
}

// Replies are built in the form the request asked for.
class ReplyForm {
 public:
  // The header repeats the request under its long name: "+F 7000000" gives "set_freq: 7000000".
  ReplyForm(const RigRequest& request, std::string_view name)
      : separator_(request.separator), header_(std::string(name) + ":") {
    for (const std::string& arg : request.args) header_ += " " + arg;
  }

  // "F 7000000" is answered "RPRT 0\n" when it succeeds, "+F 7000000" with "set_freq:
  // 7000000\nRPRT 0\n".
  std::string Code(int code) const {
    const std::string rprt = "RPRT " + std::to_string(code);
    if (!Extended()) return rprt + "\n";
    return Record(header_) + Last(rprt);
  }

  // For a frequency of 7000000, "f" gives "7000000\n" with no RPRT line, and ";f" gives
  // "get_freq:;Frequency: 7000000;RPRT 0\n".
  std::string Data(const Values& values) const {
    if (!Extended()) {
      std::string text;
      for (const auto& [key, value] : values) text += value + "\n";
      return text;
    }
    std::string text = Record(header_);
    for (const auto& [key, value] : values) text += Record(key + ": " + value);
    return text + Last("RPRT 0");
  }

  // The lines go in unchanged, so they keep their own line ends even when the request chose
  // another separator.
  std::string Lines(const std::string& lines) const {
    if (!Extended()) return lines;
    return Record(header_) + lines + Last("RPRT 0");
  }

  // In the default form the code follows the data only for a command that
  // declares no output; the extended form always ends in it.
  std::string DataOf(const RigCommand& command, const Values& values) const {
    return Data(values) + (command.code_follows && !Extended() ? Code(rig::kOk) : "");
  }
  std::string LinesOf(const RigCommand& command, const std::string& lines) const {
    return Lines(lines) + (command.code_follows && !Extended() ? Code(rig::kOk) : "");
  }

 private:
  bool Extended() const { return separator_ != 0; }
  std::string Record(const std::string& text) const { return text + separator_; }
  // The last record ends the line, with no separator before the line end.
  static std::string Last(const std::string& text) { return text + "\n"; }

  char separator_;
  std::string header_;
};

// An outcome answered at once, with nothing for the radio.
RigOutcome ReplyAtOnce(std::string reply) {
  RigOutcome outcome;
  outcome.reply = std::move(reply);
  return outcome;
}

RigOutcome AnswerSet(const RigCommand& command, const RigRequest& request, const ReplyForm& form,
                     const ClientAnswers& radio, const RigContext& context) {
  if (!context.sets_taken || radio.completed_if.empty())
    return ReplyAtOnce(form.Code(rig::kNotAvailable));
  const SetResult result = command.set(SetBasis{radio, context.line_settled}, request.args);
  if (result.code != rig::kOk || result.commands.empty())
    return ReplyAtOnce(form.Code(result.code));
  RigOutcome outcome;
  outcome.radio_commands = result.commands;
  outcome.changes_polled = result.changes_polled;
  outcome.shows = result.shows;
  outcome.done_reply = form.Code(rig::kOk);
  outcome.late_reply = form.Code(rig::kTimeout);
  outcome.refused_reply = form.Code(rig::kNotAvailable);
  return outcome;
}

// A level read from a meter: the reading asked of the radio when the last is old.
std::optional<RigOutcome> MeterRead(std::string_view line, const RigRequest& request,
                                    const ClientAnswers& radio, const RigContext& context) {
  if (request.args.empty()) return std::nullopt;
  const std::string& level = request.args[0];
  RigOutcome outcome;
  if (level == "STRENGTH" && context.read_s_meter) {
    outcome.radio_commands = cmd::kSMeterRead;
    outcome.report = Report::SMeter;
  } else if ((level == "SWR" || level == "ALC") && context.read_meter &&
             !OtherMeterSelected(radio, level)) {
    outcome.radio_commands = cmd::kMeterRead;
    outcome.report = Report::Meter;
  } else {
    return std::nullopt;
  }
  outcome.get_line = std::string(line);
  return outcome;
}

// The transmit VFO's frequency before the radio has reported it: read once.
std::optional<RigOutcome> VfoRead(std::string_view line, const ClientAnswers& radio) {
  const auto f = FunctionsOf(radio);
  const auto tx = f ? SplitTransmitFunction(*f) : std::nullopt;
  if (!tx || TxFrequencyHz(radio) || (*tx != '0' && *tx != '1')) return std::nullopt;
  RigOutcome outcome;
  outcome.radio_commands = *tx == '0' ? cmd::kVfoARead : cmd::kVfoBRead;
  outcome.report = Report::Vfo;
  outcome.get_line = std::string(line);
  return outcome;
}

const RigCommand* FindByName(std::string_view token) {
  for (const RigCommand& command : kCommands)
    if (token.size() > 1 && token[0] == '\\'
            ? token.substr(1) == command.name
            : token.size() == 1 && token[0] == command.letter && command.letter != 0)
      return &command;
  return nullptr;
}

bool IsFormMark(char c) { return c == '+' || c == ';' || c == '|' || c == ','; }

constexpr std::size_t kMostRequestsOfALine = 16;

}  // namespace

std::vector<std::string> SplitRigLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::string form;
  if (!line.empty() && IsFormMark(line.front())) {
    form = std::string(1, line.front());
    line.remove_prefix(1);
  }
  // Words, with ";" between requests as good as a blank.
  std::vector<std::string> words;
  std::string word;
  for (const char c : line) {
    if (c == ' ' || c == '\t' || c == ';') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  std::vector<std::string> requests;
  for (std::size_t i = 0; i < words.size();) {
    std::string name = words[i];
    const RigCommand* command = FindByName(name);
    // Letters run together ("fm"): each a command that takes no words.
    if (!command && name.size() > 1 && name[0] != '\\') {
      const RigCommand* first = FindByName(name.substr(0, 1));
      if (first && first->arity == 0) {
        words[i].erase(0, 1);
        requests.push_back(form + name.substr(0, 1));
        continue;
      }
    }
    // An unknown command takes the rest: it is answered once, as unknown.
    // A "?" for the first word asks for a list and ends the request.
    std::size_t arity = command ? command->arity : words.size() - i - 1;
    if (command && arity > 0 && i + 1 < words.size() && words[i + 1].starts_with('?')) arity = 1;
    std::string request = form + name;
    for (std::size_t a = 1; a <= arity && i + a < words.size(); ++a) request += " " + words[i + a];
    requests.push_back(std::move(request));
    i += 1 + arity;
  }
  // A line of more is no script's: answered once, as it stands, so no line
  // of a kibibyte asks for a thousand replies.
  if (requests.size() <= 1 || requests.size() > kMostRequestsOfALine)
    return {form + std::string(line)};
  return requests;
}

RigOutcome AnswerRequest(std::string_view line, const ClientAnswers& radio,
                         const RigContext& context) {
  const std::optional<RigRequest> request = ParseRigRequest(line);
  if (!request) return {};
  const RigCommand* command = Find(*request);
  const ReplyForm form(*request, command ? command->name : request->command);
  if (!command) return ReplyAtOnce(form.Code(rig::kNotAvailable));
  if (command->list && request->args.size() == 1 && request->args[0] == "?")
    return ReplyAtOnce(form.LinesOf(*command, command->list()));
  if (request->args.size() != command->arity) return ReplyAtOnce(form.Code(rig::kInvalid));
  switch (command->kind) {
    case Kind::Quit: {
      RigOutcome outcome = ReplyAtOnce(form.Code(rig::kOk));
      outcome.close = true;
      return outcome;
    }
    case Kind::Text: {
      const std::optional<std::string> text = command->text(radio);
      return ReplyAtOnce(text ? form.LinesOf(*command, *text) : form.Code(rig::kNotAvailable));
    }
    case Kind::Set: return AnswerSet(*command, *request, form, radio, context);
    case Kind::Get: break;
  }
  if (command->get == GetLevel && !radio.completed_if.empty())
    if (auto read = MeterRead(line, *request, radio, context)) return *read;
  if (command->get == GetTxFrequency && context.read_vfo)
    if (auto read = VfoRead(line, radio)) return *read;
  const GetResult result = command->get(radio, request->args);
  if (result.code != rig::kOk) return ReplyAtOnce(form.Code(result.code));
  return ReplyAtOnce(form.DataOf(*command, result.values));
}

}  // namespace halverin
