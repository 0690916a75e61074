// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's answers into the line's ledger, between texts sent, writes that
// fail, waits given up (the answers then coming late or never, a client's set
// behind them still owed) and time passing, on a paced line and on one
// without pace. Invariants: an answer taken as asked completes the oldest
// text still owed, with the kind that text owes next (an error reply for any
// but "IF"), and its last one ends that text; an answer nobody asked for
// changes nothing; a text is owed until its answers have come or were given
// up, and never owed again; the ledger owes what the texts recorded still
// owe; the next pass's time is told only while one poll, the oldest text,
// owes just its report; a command still commanded is one of a text still
// owed.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_ledger.h"
#include "fuzz_check.h"

namespace halverin::fuzz {
namespace {

using Clock = std::chrono::steady_clock;

// What the program sends, whole and in pieces.
const std::vector<std::string> kTexts{"FL;PT;SL; SH;IF;",
                                      "fa00014195010;IF;",
                                      "md3;IF;",
                                      "tx;IF;",
                                      "rx;",
                                      "if;",
                                      "sm;",
                                      "rm;",
                                      "mr0 05;fr2;IF;",
                                      "FR1;IF;",
                                      "fb;",
                                      "AI1;",
                                      "FL007009;fl;IF;"};
const std::vector<std::string> kAnswers{"IF00014195000     000000000020000080",
                                        "FL007009",
                                        "PT12",
                                        "SL05",
                                        "SH03",
                                        "SM0012",
                                        "RM10010",
                                        "MR00050001419500000000",
                                        "FA00014195000",
                                        "FB00007074000",
                                        "?",
                                        "E",
                                        "O",
                                        "IF",
                                        "XY",
                                        ""};

struct Sent {
  long number;
  LineSource source;
  std::string text;
  std::deque<std::string> owed;
  Clock::time_point recorded;
};

bool IsError(const std::string& answer) { return answer == "?" || answer == "E" || answer == "O"; }

std::string KindOf(const std::string& answer) {
  std::string kind = answer.substr(0, 2);
  for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kind;
}

// Whether the text holds the command of these letters with these parameters.
bool Commands(std::string_view text, const std::string& letters, const std::string& parameters) {
  for (std::size_t end = text.find(';'); end != std::string_view::npos;
       text.remove_prefix(end + 1), end = text.find(';')) {
    std::string piece(text.substr(0, end));
    piece.erase(0, piece.find_first_not_of(' ') == std::string::npos
                       ? piece.size()
                       : piece.find_first_not_of(' '));
    if (piece.size() >= 2 && KindOf(piece) == letters && piece.substr(2) == parameters) return true;
  }
  return false;
}

class Run {
 public:
  explicit Run(FuzzedDataProvider& in) : in_(in) {}

  void Step() {
    now_ += std::chrono::microseconds(in_.ConsumeIntegralInRange<int>(0, 200'000));
    switch (in_.ConsumeIntegralInRange<int>(0, 9)) {
      case 0:
      case 1:
      case 2: Send(); break;
      case 3: Forget(); break;
      case 4: GiveUp(); break;
      default: Answer(); break;
    }
    Check();
  }

 private:
  void Send() {
    std::string text = in_.ConsumeBool()
                           ? kTexts[in_.ConsumeIntegralInRange<std::size_t>(0, kTexts.size() - 1)]
                           : in_.ConsumeRandomLengthString(24);
    const auto source = static_cast<LineSource>(in_.ConsumeIntegralInRange<int>(0, 5));
    std::vector<ReportShows> shows;
    if (in_.ConsumeBool()) shows.push_back({in_.ConsumeIntegralInRange<std::size_t>(0, 40), "1"});
    if (in_.ConsumeBool())
      ledger_.SetCharacterTime(in_.ConsumeBool() ? std::chrono::microseconds(2292)
                                                 : std::chrono::microseconds(0));
    const long number = ledger_.Record(text, source, now_, shows);
    Require(number > last_number_, "every text gets a later number");
    last_number_ = number;
    const std::vector<std::string> owed = LineLedger::AnswersOwed(text);
    if (!owed.empty()) sent_.push_back({number, source, text, {owed.begin(), owed.end()}, now_});
  }

  // A client's set outlasts a wait that ran out, for its own bound.
  void GiveUp() {
    const bool may_come = in_.ConsumeBool();
    ledger_.GiveUp(now_,
                   may_come ? LineLedger::LateAnswers::MayCome : LineLedger::LateAnswers::Lost);
    std::deque<Sent> kept;
    for (Sent& s : sent_) {
      if (may_come && s.source == LineSource::ClientSet && now_ - s.recorded < kSetReplyBound)
        kept.push_back(std::move(s));
      else
        given_up_.push_back(s.number);
    }
    sent_ = std::move(kept);
  }

  void Forget() {
    if (sent_.empty()) return;
    const std::size_t at = in_.ConsumeIntegralInRange<std::size_t>(0, sent_.size() - 1);
    ledger_.Forget(sent_[at].number);
    sent_.erase(sent_.begin() + static_cast<long>(at));
  }

  void Answer() {
    std::string answer =
        in_.ConsumeBool()
            ? kAnswers[in_.ConsumeIntegralInRange<std::size_t>(0, kAnswers.size() - 1)]
            : in_.ConsumeRandomLengthString(40);
    const bool owed_before = ledger_.OwesAnything();
    const LineLedger::Match match = ledger_.Answer(answer, now_);
    if (!match.asked) {
      Require(ledger_.OwesAnything() == owed_before, "an answer nobody asked for changes nothing");
      return;
    }
    Require(!sent_.empty(), "an answer is asked for only while a text is owed");
    Sent& oldest = sent_.front();
    Require(match.entry == oldest.number, "an answer completes the oldest text still owed");
    Require(match.source == oldest.source, "the match names the text's source");
    const std::string& next = oldest.owed.front();
    Require(KindOf(answer) == next || (IsError(answer) && next != "IF"),
            "an answer is of the kind owed next, or an error reply for any but IF");
    oldest.owed.pop_front();
    Require(match.ends_entry == oldest.owed.empty(), "the text's last answer ends it");
    if (oldest.owed.empty()) {
      answered_.push_back(oldest.number);
      sent_.pop_front();
    }
  }

  void Check() const {
    Require(ledger_.OwesAnything() == !sent_.empty(), "the ledger owes what the texts still owe");
    for (const Sent& s : sent_)
      Require(ledger_.OutcomeOf(s.number) == LineLedger::Outcome::Owed, "an open text is owed");
    for (const long n : answered_)
      Require(ledger_.OutcomeOf(n) == LineLedger::Outcome::Answered, "an answered text stays so");
    for (const long n : given_up_)
      Require(ledger_.OutcomeOf(n) != LineLedger::Outcome::Owed, "a given-up text stays done");
    int polls = 0;
    for (const Sent& s : sent_) polls += s.source == LineSource::Poll;
    Require(ledger_.Owes(LineSource::Poll) == (polls > 0), "a poll is owed while one owes");
    if (ledger_.PollEndsBy(std::chrono::milliseconds(39)))
      Require(polls == 1 && sent_.front().source == LineSource::Poll &&
                  sent_.front().owed.size() == 1 && sent_.front().owed.front() == "IF",
              "the next pass's time only while one poll, first in line, owes just its report");
    for (const char* letters : {"FA", "FB", "FR", "MD"})
      if (const auto commanded = ledger_.Commanded(letters))
        Require(std::any_of(sent_.begin(), sent_.end(),
                            [&](const Sent& s) { return Commands(s.text, letters, *commanded); }),
                "a command commanded stands in a text still owed");
    Require(ledger_.LastAnswerDue(now_) >= now_, "the last answer is due no sooner than now");
  }

  FuzzedDataProvider& in_;
  LineLedger ledger_;
  Clock::time_point now_{std::chrono::seconds(1)};
  long last_number_ = 0;
  std::deque<Sent> sent_;
  std::vector<long> answered_, given_up_;
};

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  halverin::fuzz::Run run(in);
  for (int step = 0; step < 200 && in.remaining_bytes() > 0; ++step) run.Step();
  return 0;
}
