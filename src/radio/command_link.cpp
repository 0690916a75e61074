// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/command_link.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "radio/commands.h"

namespace halverin {

// The line settings (4800 bit/s, 8N2, RTS/CTS) belong to the port adapter.
void OpenRadioPort(Program& p) { p.io.port.Open(p.state.frame.ComPort); }

void CloseRadioPort(Program& p) {
  p.state.reception_armed = false;
  p.io.port.Close();
}

namespace {

// Recorded before the write, so an answer read while a long text still
// leaves finds its entry; a write that fails leaves nothing on the line.
struct Part {
  std::string_view text;
  LineSource source;
  const std::vector<ReportShows>* shows = nullptr;
};

long Written(Program& p, std::string_view text, std::initializer_list<Part> entries) {
  if (!p.io.port.IsOpen())
    throw Failure(FailureKind::Other, FailureSource::Port, "the port is closed");
  LineLedger& line = p.state.line;
  line.SetCharacterTime(p.io.port.CharacterTime());
  const auto now = p.io.clock.Now();
  std::vector<long> numbers;
  for (const Part& part : entries)
    numbers.push_back(line.Record(part.text, part.source, now,
                                  part.shows ? *part.shows : std::vector<ReportShows>{}));
  PollState& poll = p.state.poll;
  if (!poll.unanswered_since && !LineLedger::AnswersOwed(text).empty()) poll.unanswered_since = now;
  try {
    p.io.port.Write(text);
  } catch (...) {
    for (const long number : numbers) line.Forget(number);
    throw;
  }
  return numbers.front();
}

}  // namespace

long SendAheadOfPoll(Program& p, std::string_view command, LineSource source,
                     const std::vector<ReportShows>& shows) {
  const std::string text = std::string(command) + std::string(kStatusPoll);
  const long entry =
      command.empty()
          ? (Written(p, text, {{kStatusPoll, LineSource::Poll}}), 0)
          : Written(p, text, {{command, source, &shows}, {kStatusPoll, LineSource::Poll}});
  return entry;
}

bool IsErrorReply(std::string_view answer) {
  return answer == "?" || answer == "E" || answer == "O";
}

// Two capital letters and what they report, or an error reply: noise, an
// answer cut off or an echo of a command (its two letters alone) is none.
bool IsRadioAnswer(std::string_view answer) {
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  return IsErrorReply(answer) || (answer.size() > 2 && capital(answer[0]) && capital(answer[1]));
}

LineLedger::Match NoteAnswer(Program& p, std::string_view answer) {
  PollState& poll = p.state.poll;
  if (answer.starts_with("IF")) poll.information_asked = false;
  const auto now = p.io.clock.Now();
  const LineLedger::Match match = p.state.line.Answer(answer, now);
  if (IsRadioAnswer(answer)) {
    if (std::exchange(poll.radio_silent, false)) poll.information_on_due = true;
    ++poll.answers_heard;
    poll.unanswered_since.reset();
    if (p.state.line.OwesAnything()) poll.unanswered_since = now;
  }
  return match;
}

bool PollAnsweredWithin(LineLedger line, std::string_view bytes, LineLedger::TimePoint now) {
  for (;;) {
    if (!line.Owes(LineSource::Poll)) return true;
    const std::size_t end = bytes.find(';');
    if (end == std::string_view::npos) return false;
    line.Answer(bytes.substr(0, end), now);
    bytes.remove_prefix(end + 1);
  }
}

long SendToRadio(Program& p, std::string_view text, LineSource source,
                 const std::vector<ReportShows>& shows) {
  return Written(p, text, {{text, source, &shows}});
}

void SwitchAutoInformationOn(Program& p) {
  for (const char piece : cmd::kAutoInformationOn) SendToRadio(p, std::string(1, piece));
}

}  // namespace halverin
