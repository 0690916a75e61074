// SPDX-License-Identifier: GPL-3.0-or-later
// Network clients' request lines against a radio state built from the bytes.
// Invariants: nothing reaches the radio but the keys' own commands, each set
// ending in "IF;", and only when sets are taken and the radio has answered;
// frequencies stay in the receive range; every request with content gets a
// reply now or, for a set, its three later replies.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <regex>
#include <string>

#include "fuzz_check.h"
#include "net/rig_protocol.h"
#include "radio/if_fields.h"

namespace halverin::fuzz {
namespace {

ClientAnswers StateFrom(FuzzedDataProvider& in) {
  ClientAnswers r;
  if (in.ConsumeBool()) r.completed_if = "IF" + in.ConsumeRandomLengthString(40);
  r.completed_fl = in.ConsumeRandomLengthString(10);
  r.completed_sm = in.ConsumeRandomLengthString(8);
  r.completed_rm = in.ConsumeRandomLengthString(9);
  for (auto& field : r.frequency_of_function) field = in.ConsumeRandomLengthString(12);
  for (auto& mode : r.mode_of_function) mode = in.ConsumeRandomLengthString(2);
  r.receive_function = in.ConsumeRandomLengthString(2);
  return r;
}

bool InReceiveRange(const std::string& digits) {
  const long hz = std::stol(digits);
  return hz >= 30'000 && hz <= 30'000'000;
}

// Takes one of the keys' commands from the front of `text`; false if none.
bool TakeCommand(std::string& text, const ClientAnswers& r) {
  static const std::regex kFixed(
      R"(^(md[1-79]|fr[012]|ft[012]|tx|rx|ru|rd|rc|rt[01]|xt[01]|fa|fb|fl|FL[0-9]{6});)");
  static const std::regex kFrequency(R"(^F[AB]([0-9]{11});)");
  std::smatch m;
  if (std::regex_search(text, m, kFrequency)) {
    Require(InReceiveRange(m[1].str()), "a frequency set stays in the receive range");
  } else if (!std::regex_search(text, m, kFixed)) {
    const IfReading f = ReadIf(r.completed_if);
    const std::string memory = "mr" + f.split + " " + f.channel + ";fr2;";
    if (!text.starts_with(memory)) return false;
    text.erase(0, memory.size());
    return true;
  }
  text.erase(0, m.length(0));
  return true;
}

// The last record of a reply, whatever its form: "RPRT 0\n", "...|RPRT 0|\n".
bool EndsWithCode(std::string reply, const std::string& code) {
  if (!reply.ends_with('\n')) return false;
  reply.pop_back();
  if (!reply.empty() && std::ispunct(static_cast<unsigned char>(reply.back()))) reply.pop_back();
  return reply.ends_with(code);
}

void CheckOutcome(const std::string& line, const RigOutcome& outcome, const ClientAnswers& r,
                  bool sets_taken) {
  const bool blank = line.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
  if (outcome.radio_commands.empty()) {
    Require(blank == outcome.reply.empty(), "a request with content is answered at once");
    Require(blank || outcome.reply.back() == '\n', "a reply ends with a line end");
    return;
  }
  Require(sets_taken && !r.completed_if.empty(), "sets go out only when taken, after an answer");
  Require(outcome.reply.empty(), "a set's reply waits for the radio");
  Require(EndsWithCode(outcome.done_reply, "RPRT 0"), "a done set is RPRT 0");
  Require(EndsWithCode(outcome.late_reply, "RPRT -5"), "a late set is RPRT -5");
  Require(EndsWithCode(outcome.refused_reply, "RPRT -11"), "a dropped set is RPRT -11");
  std::string text = outcome.radio_commands;
  Require(text.ends_with("IF;"), "a set ends in IF;");
  text.resize(text.size() - 3);
  while (!text.empty()) Require(TakeCommand(text, r), "only the keys' commands reach the radio");
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin;
  FuzzedDataProvider in(data, size);
  const ClientAnswers radio = fuzz::StateFrom(in);
  const bool sets_taken = in.ConsumeBool();
  const std::string lines = in.ConsumeRemainingBytesAsString();
  std::size_t start = 0;
  while (start <= lines.size()) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    const std::string line = lines.substr(start, end - start);
    fuzz::CheckOutcome(line, AnswerRequest(line, radio, sets_taken), radio, sets_taken);
    start = end + 1;
  }
  return 0;
}
