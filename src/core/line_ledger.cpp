// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_ledger.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace halverin {
namespace {

// The "IF" answer with its ";"; every other answer may come as a two-character
// error reply, so no more than that is counted on for it.
constexpr std::size_t kInformationCharacters = 38;
constexpr std::size_t kShortestAnswer = 2;
// Below this an answer is early beyond the line's own jitter.
constexpr auto kTolerance = std::chrono::milliseconds(2);
constexpr std::size_t kGivenUpKept = 64;
constexpr LineLedger::Duration kLongestLateness = std::chrono::seconds(10);
// Reports the radio sent before it took a set are on the line ahead of the
// set's own, a few at most; past this any report shows the set's effect
// (and what the dial did since).
constexpr auto kEarlierReportsPast = std::chrono::milliseconds(400);
// A radio that was answering and stalled sends what it still owed when it
// goes on, in its order, ahead of anything sent since. Its late answers are
// looked for this long beyond its reply time, and no more of them than this,
// so a radio that lost them holds up the answers to what follows only so far.
constexpr auto kLateAnswersWithin = std::chrono::seconds(2);
constexpr std::size_t kLateKept = 32;

bool Shows(std::string_view answer, const std::vector<ReportShows>& shows,
           bool dial_moved = false) {
  for (const ReportShows& field : shows)
    if (!(dial_moved && field.dial_moves) &&
        answer.substr(std::min(field.at, answer.size()), field.text.size()) != field.text)
      return false;
  return true;
}

bool IsErrorReply(std::string_view answer) {
  return answer == "?" || answer == "E" || answer == "O";
}

std::string KindOf(std::string_view text) {
  std::string kind;
  for (const char c : text.substr(0, 2))
    kind += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kind;
}

bool Letters(std::string_view text) {
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
         std::isalpha(static_cast<unsigned char>(text[1]));
}

// The radio's commands that act without parameters; every other command of
// two letters alone reads something and is answered.
constexpr std::array<std::string_view, 8> kActions{"RD", "RU", "RC", "VR", "TX", "RX", "UP", "DN"};

bool Reads(std::string_view piece) {
  if (!Letters(piece)) return false;
  const std::string kind = KindOf(piece);
  if (kind == "MR") return true;
  return piece.size() == 2 && std::find(kActions.begin(), kActions.end(), kind) == kActions.end();
}

struct Command {
  std::string_view text;
  bool reads;
};

// The whole commands of a text: what stands before each ";", leading blanks
// left out. A piece behind the last ";" is not a command yet.
std::vector<Command> CommandsOf(std::string_view text) {
  std::vector<Command> commands;
  for (std::size_t end = text.find(';'); end != std::string_view::npos;
       text.remove_prefix(end + 1), end = text.find(';')) {
    std::string_view piece = text.substr(0, end);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    if (piece.empty()) continue;
    commands.push_back({piece, Reads(piece)});
  }
  return commands;
}

}  // namespace

std::vector<std::string> LineLedger::AnswersOwed(std::string_view text) {
  std::vector<std::string> kinds;
  for (const Command& command : CommandsOf(text))
    if (command.reads) kinds.push_back(KindOf(command.text));
  return kinds;
}

long LineLedger::Record(std::string_view text, LineSource source, TimePoint now,
                        const std::vector<ReportShows>& shows) {
  Entry entry{++last_number_, source, false, {}, {}};
  entry.recorded = now;
  out_free_ = std::max(out_free_, now);
  answers_free_ = std::max(answers_free_, now);
  for (const Command& command : CommandsOf(text)) {
    // Its ";" and the blanks before it go too.
    out_free_ += character_time_ * static_cast<long>(command.text.size() + 1);
    if (!command.reads) {
      entry.changes = true;
      if (Letters(command.text))
        entry.commanded.emplace_back(KindOf(command.text), std::string(command.text.substr(2)));
      continue;
    }
    const std::string kind = KindOf(command.text);
    const std::size_t length = kind == "IF" ? kInformationCharacters : kShortestAnswer;
    answers_free_ =
        std::max(answers_free_, out_free_) + character_time_ * static_cast<long>(length);
    entry.owed.push_back({kind, answers_free_, {}});
  }
  for (auto owed = entry.owed.rbegin(); owed != entry.owed.rend(); ++owed) {
    if (owed->kind != "IF") continue;
    owed->shows = shows;
    break;
  }
  entry.heard_before = heard_;
  entry.owed_before = owed_;
  owed_ += static_cast<long>(entry.owed.size());
  if (!entry.owed.empty()) open_.push_back(std::move(entry));
  return last_number_;
}

void LineLedger::Forget(long entry) {
  std::erase_if(open_, [entry, this](const Entry& e) {
    if (e.number != entry) return false;
    owed_ -= static_cast<long>(e.owed.size());
    return true;
  });
}

void LineLedger::Close(bool answered) {
  if (!answered) {
    given_up_.push_back(open_.front().number);
    if (given_up_.size() > kGivenUpKept) given_up_.pop_front();
  }
  open_.pop_front();
}

bool LineLedger::TakenAsLate(std::string_view answer, TimePoint now) {
  if (late_.empty()) return false;
  if (now > late_until_) {
    late_.clear();
    return false;
  }
  const std::string kind = KindOf(answer);
  const Owed* next = open_.empty() ? nullptr : &open_.front().owed.front();
  if (kind == "IF") {
    // Showing what a set owed this report changed, it was sent after the
    // radio took the set: past the late ones, which it lost.
    if (next && next->kind == "IF" && !next->shows.empty() && Shows(answer, next->shows)) {
      late_.clear();
      return false;
    }
    // Else the radio's own report, unless the late ones owe one now.
    if (late_.front() != "IF") return false;
    late_.pop_front();
    return true;
  }
  if (IsErrorReply(answer)) {
    if (late_.front() == "IF") return false;
    late_.pop_front();
    return true;
  }
  // The radio answers in order: a late answer stands behind the ones it
  // skipped, which it lost.
  const auto late = std::find(late_.begin(), late_.end(), kind);
  if (late != late_.end()) {
    late_.erase(late_.begin(), late + 1);
    return true;
  }
  // Not theirs, but what follows them is owed: the radio is past them.
  if (next && next->kind == kind) late_.clear();
  return false;
}

bool LineLedger::LateReportOwed() const {
  return std::find(late_.begin(), late_.end(), "IF") != late_.end();
}

LineLedger::Match LineLedger::Answer(std::string_view answer, TimePoint now) {
  if (Letters(answer) || IsErrorReply(answer)) ++heard_;
  if (TakenAsLate(answer, now)) {
    for (Entry& entry : open_) ++entry.older_answers;
    return {};
  }
  if (open_.empty()) return {};
  Entry& front = open_.front();
  const Owed& next = front.owed.front();
  const std::string kind = KindOf(answer);
  const bool error = IsErrorReply(answer);
  // The radio's report of its state comes unasked too; one that comes
  // before the line could have carried the answer owed is such a report.
  if (kind == "IF" && next.kind == "IF" && now + kTolerance < next.earliest) return {};
  if (kind == "IF" && next.kind == "IF" && !Shows(answer, next.shows) &&
      (now < next.earliest + kEarlierReportsPast || LateReportOwed() ||
       !Shows(answer, next.shows, true)))
    return {};
  if (!(kind == next.kind || (error && next.kind != "IF"))) return {};
  // A read answered sooner than the line allows: the line has no pace of
  // its own (a pseudo-terminal), and no time tells one answer from another.
  if (!error && now + kTolerance < next.earliest) {
    paced_ = false;
    character_time_ = {};
    out_free_ = answers_free_ = {};
    for (Entry& e : open_)
      for (Owed& owed : e.owed) owed.earliest = {};
  }
  if (paced_ && character_time_ != Duration{})
    lateness_ = std::clamp<Duration>(now - next.earliest, Duration{}, kLongestLateness);
  last_answer_at_ = now;
  // Answering what was sent after them, the radio is past the late ones.
  if (front.number > late_after_) late_.clear();
  answered_since_late_ = true;
  for (auto later = open_.begin() + 1; later != open_.end(); ++later) ++later->older_answers;
  Match match{true, front.source, front.number, false};
  front.owed.pop_front();
  if (front.owed.empty()) {
    match.ends_entry = true;
    Close(true);
  }
  return match;
}

void LineLedger::GiveUp(TimePoint now, LateAnswers late) {
  if (late == LateAnswers::Lost) late_until_ = {};
  if (now > late_until_) late_.clear();
  if (open_.empty()) return;
  // One stall's time, and a new one only once the radio has answered in
  // turn since the last: give-ups within it add to what is looked for, so a
  // radio that lost what it owed holds up what follows once, and briefly.
  if (late == LateAnswers::MayCome && now > late_until_ && answered_since_late_) {
    late_until_ = now + lateness_ + kLateAnswersWithin;
    answered_since_late_ = false;
  }
  const auto kept = [&](const Entry& entry) {
    return late == LateAnswers::MayCome && entry.source == LineSource::ClientSet &&
           now - entry.recorded < kSetReplyBound;
  };
  std::vector<std::string> kinds;
  if (late == LateAnswers::MayCome && now <= late_until_)
    for (const Entry& entry : open_)
      if (!kept(entry))
        for (const Owed& owed : entry.owed) kinds.push_back(owed.kind);
  // As many answers as were owed since the oldest entry was recorded have
  // come (taken by nobody, behind one lost): none of them is still to come.
  // Fewer: the last ones owed are.
  const Entry& oldest = open_.front();
  const long heard = heard_ - oldest.heard_before - oldest.older_answers;
  const long coming = std::max(0L, owed_ - oldest.owed_before - heard);
  if (static_cast<long>(kinds.size()) > coming) kinds.erase(kinds.begin(), kinds.end() - coming);
  late_.insert(late_.end(), kinds.begin(), kinds.end());
  late_after_ = last_number_;
  std::deque<Entry> still_owed;
  while (!open_.empty()) {
    if (kept(open_.front())) {
      still_owed.push_back(std::move(open_.front()));
      open_.pop_front();
    } else {
      Close(false);
    }
  }
  open_ = std::move(still_owed);
  while (late_.size() > kLateKept) late_.pop_front();
}

LineLedger::Outcome LineLedger::OutcomeOf(long entry) const {
  // Given up also while a set before it outlasts the give-up.
  if (std::find(given_up_.begin(), given_up_.end(), entry) != given_up_.end())
    return Outcome::GivenUp;
  for (const Entry& e : open_)
    if (e.number <= entry) return Outcome::Owed;
  return Outcome::Answered;
}

bool LineLedger::Owes(LineSource source) const {
  return std::any_of(open_.begin(), open_.end(),
                     [source](const Entry& e) { return e.source == source; });
}

bool LineLedger::ChangesOwed() const {
  return std::any_of(open_.begin(), open_.end(), [](const Entry& e) { return e.changes; });
}

std::optional<std::string> LineLedger::Commanded(std::string_view letters) const {
  const std::string kind = KindOf(letters);
  for (auto entry = open_.rbegin(); entry != open_.rend(); ++entry)
    for (auto command = entry->commanded.rbegin(); command != entry->commanded.rend(); ++command)
      if (command->first == kind) return command->second;
  return std::nullopt;
}

std::optional<LineLedger::TimePoint> LineLedger::PollEndsBy(Duration lead) const {
  const Entry* poll = nullptr;
  for (const Entry& entry : open_) {
    if (entry.source != LineSource::Poll) continue;
    if (poll) return std::nullopt;
    poll = &entry;
  }
  if (!poll || poll->owed.size() != 1 || poll->owed.front().kind != "IF" || &open_.front() != poll)
    return std::nullopt;
  // The report takes its 38 characters behind the answer before it.
  const TimePoint report_done =
      std::max(poll->owed.front().earliest + lateness_,
               last_answer_at_ + character_time_ * static_cast<long>(kInformationCharacters));
  return report_done - lead;
}

LineLedger::TimePoint LineLedger::LastAnswerDue(TimePoint now) const {
  if (open_.empty()) return now;
  return std::max(now, open_.back().owed.back().earliest);
}

}  // namespace halverin
