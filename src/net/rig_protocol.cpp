// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/rig_protocol.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "net/dump_state.h"
#include "net/radio_readings.h"
#include "net/radio_sets.h"
#include "net/rig_errors.h"
#include "net/rig_request.h"
#include "radio/commands.h"

namespace halverin {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

struct GetResult {
  int code = rig::kOk;
  Values values;
};

using Getter = GetResult (*)(const ClientAnswers&, const SetRequestWords&);
using Setter = SetResult (*)(const SetBasis&, const SetRequestWords&);

enum class Kind { Get, Set, DumpState, Quit };

struct RigCommand {
  char letter;  // 0: reached by its long name only
  std::string_view name;
  std::size_t arity;
  Kind kind;
  Getter get = nullptr;
  Setter set = nullptr;
};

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

std::string SwrText(double swr) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", swr);
  return text;
}

GetResult GetLevel(const ClientAnswers& r, const SetRequestWords& args) {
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

constexpr std::array kCommands{
    RigCommand{'f', "get_freq", 0, Kind::Get, GetFrequency},
    RigCommand{'F', "set_freq", 1, Kind::Set, nullptr, SetFrequency},
    RigCommand{'m', "get_mode", 0, Kind::Get, GetMode},
    RigCommand{'M', "set_mode", 2, Kind::Set, nullptr, SetMode},
    RigCommand{'v', "get_vfo", 0, Kind::Get, GetVfo},
    RigCommand{'V', "set_vfo", 1, Kind::Set, nullptr, SetVfo},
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
    RigCommand{'l', "get_level", 1, Kind::Get, GetLevel},
    RigCommand{'q', "quit", 0, Kind::Quit},
    RigCommand{0, "dump_state", 0, Kind::DumpState},
    RigCommand{0, "chk_vfo", 0, Kind::Get, CheckVfo},
    RigCommand{0, "get_powerstat", 0, Kind::Get, GetPowerStatus},
    RigCommand{0, "get_lock_mode", 0, Kind::Get, GetLockMode},
};

const RigCommand* Find(const RigRequest& request) {
  for (const RigCommand& command : kCommands) {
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
  ReplyForm(const RigRequest& request, std::string_view name)
      : separator_(request.separator), header_(std::string(name) + ":") {
    for (const std::string& arg : request.args) header_ += " " + arg;
  }

  std::string Code(int code) const {
    const std::string rprt = "RPRT " + std::to_string(code);
    if (!Extended()) return rprt + "\n";
    return Record(header_) + Last(rprt);
  }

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

  bool IsExtended() const { return Extended(); }

  std::string Lines(const std::string& lines) const {
    if (!Extended()) return lines;
    return Record(header_) + lines + Last("RPRT 0");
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
// The meter the radio reads out is the one the operator selected: once a
// reading shows another, asking again only costs the line.
bool OtherMeterSelected(const ClientAnswers& radio, const std::string& level) {
  if (radio.completed_rm.size() < 3) return false;
  return radio.completed_rm[2] != (level == "SWR" ? '1' : '3');
}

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
    const std::size_t arity = command ? command->arity : words.size() - i - 1;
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
  if (request->args.size() != command->arity) return ReplyAtOnce(form.Code(rig::kInvalid));
  switch (command->kind) {
    case Kind::Quit: {
      RigOutcome outcome = ReplyAtOnce(form.Code(rig::kOk));
      outcome.close = true;
      return outcome;
    }
    case Kind::DumpState: return ReplyAtOnce(form.Lines(DumpStateLines()));
    case Kind::Set: return AnswerSet(*command, *request, form, radio, context);
    case Kind::Get: break;
  }
  if (command->get == GetLevel && !radio.completed_if.empty())
    if (auto read = MeterRead(line, *request, radio, context)) return *read;
  if (command->get == GetTxFrequency && context.read_vfo)
    if (auto read = VfoRead(line, radio)) return *read;
  const GetResult result = command->get(radio, request->args);
  if (result.code != rig::kOk) return ReplyAtOnce(form.Code(result.code));
  // The lock mode's value is followed by its result code in either form.
  if (command->get == GetLockMode && !form.IsExtended())
    return ReplyAtOnce(form.Data(result.values) + form.Code(rig::kOk));
  return ReplyAtOnce(form.Data(result.values));
}

}  // namespace halverin
