// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the program has put on the line to the radio and the answers
// each text is still owed, in the order the radio gives them. The radio
// answers its commands in the order it receives them; an answer that is not
// the next one owed (automatic information from the dial, an echo) belongs
// to nobody and completes nothing.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halverin {

// The longest a client's set waits for its reply: the radio's report of it,
// or a refusal when the program could not send it. A real radio can take
// over a second, a slow one three, to answer; the clients are told this
// bound, and the set's entry outlasts a give-up for as long.
inline constexpr std::chrono::milliseconds kSetReplyBound{5000};

// A field a set's own "IF" report shows once the radio has carried the set
// out: `text` at character `at` of the answer (its two letters counted).
struct ReportShows {
  std::size_t at = 0;
  std::string text;
  // The radio's dial may have moved it since the set (a frequency); no dial
  // keys the transmitter or changes the mode, VFO or split.
  bool dial_moves = false;
  bool operator==(const ReportShows&) const = default;
};

// Who put a text on the line.
enum class LineSource {
  Key,         // a key's command, "IF;" behind it
  Poll,        // the status poll
  Recovery,    // the recovery's lone "if;"
  ClientSet,   // a network client's set
  ClientRead,  // a meter reading a network client asked for
  Other,       // the memory load, the start-up, anything that reads nothing back
};

class LineLedger {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  // An answer as the ledger took it.
  struct Match {
    bool asked = false;  // false: nobody's (automatic information, noise)
    LineSource source = LineSource::Other;
    long entry = 0;
    bool ends_entry = false;  // the entry's last answer
  };

  // One character's time on the line; zero: answers may come at any time
  // (a line with no pace of its own, or a test double).
  void SetCharacterTime(Duration character_time) {
    if (paced_) character_time_ = character_time;
  }

  // A text about to be written; its number. The answers it is owed are those
  // of its reads: the commands of two letters alone that are not actions
  // (the offset's, transmit and receive, the steps, the voice), and the
  // memory read.
  // `shows`: what the text's last "IF" answer shows when it is the text's
  // own; a report that shows otherwise is the radio's earlier one, unless it
  // comes so late that the earlier ones must be past.
  long Record(std::string_view text, LineSource source, TimePoint now,
              const std::vector<ReportShows>& shows = {});
  // A text recorded whose write failed: nothing of it is on the line.
  void Forget(long entry);
  // A completed answer, without its ";".
  Match Answer(std::string_view answer, TimePoint now);
  // What is to be made of the answers given up.
  enum class LateAnswers {
    MayCome,  // the radio answers, only later than the wait allowed
    Lost,     // the radio went silent: what it was sent is taken as lost
  };
  // Every answer still owed is given up (a radio that went silent, a wait
  // that ran out). Those that may come still are nobody's when they do, in
  // their order and for a while, so nothing sent after them is answered by
  // one of them. A client's set behind a wait that ran out stays owed until
  // its own bound: its report, behind the late ones, still answers it.
  void GiveUp(TimePoint now, LateAnswers late);

  enum class Outcome { Owed, Answered, GivenUp };
  Outcome OutcomeOf(long entry) const;
  // Whether an entry from this source still waits for answers.
  bool Owes(LineSource source) const;
  bool OwesAnything() const { return !open_.empty(); }
  // Whether an entry still owed may change what the radio reports (a key's
  // command, a client's set), as opposed to reads alone.
  bool ChangesOwed() const;
  // The line time of the answers still owed: at the earliest, when the last
  // of them will have come (not before `now`).
  TimePoint LastAnswerDue(TimePoint now) const;
  // When a text that takes `lead` to reach the radio may go so that the
  // radio receives it only once the one poll owed has sent its last answer:
  // while that poll owes nothing but its closing "IF" report. Nothing while
  // the poll owes more, or more than one poll is owed.
  std::optional<TimePoint> PollEndsBy(Duration lead) const;
  // How much later than the line allows the radio's last answer came: its
  // reply time, as far as the line's pace tells it (zero without a pace).
  Duration Lateness() const { return lateness_; }
  // The parameters of the last command of these two letters ("FA", "FR";
  // either case) in a text whose answers are still owed: what the radio
  // will have been told by the time it reports again. Nothing when none.
  std::optional<std::string> Commanded(std::string_view letters) const;
  // The kinds of answer a text is owed, in order ("IF", "FL", "MR", ...).
  static std::vector<std::string> AnswersOwed(std::string_view text);

 private:
  struct Owed {
    std::string kind;
    TimePoint earliest;  // no sooner can it have come over the line
    std::vector<ReportShows> shows;
  };
  struct Entry {
    long number = 0;
    LineSource source = LineSource::Other;
    bool changes = false;
    std::deque<Owed> owed;
    std::vector<std::pair<std::string, std::string>> commanded;  // letters, parameters
    // The radio's answers heard and the answers owed before it was recorded,
    // and the answers since that were older entries'.
    long heard_before = 0, owed_before = 0, older_answers = 0;
    TimePoint recorded{};
  };

  void Close(bool answered);
  // Whether an answer is a late one of the texts given up (and so nobody's).
  bool TakenAsLate(std::string_view answer, TimePoint now);
  bool LateReportOwed() const;

  Duration character_time_{};
  // Cleared for good once an answer came sooner than the line could carry it.
  bool paced_ = true;
  // At the earliest, when the line to the radio is free, and when the radio's
  // answers so far will have come.
  TimePoint out_free_{}, answers_free_{};
  std::deque<Entry> open_;
  long last_number_ = 0;
  Duration lateness_{};
  TimePoint last_answer_at_{};
  // Entries given up, the most recent ones.
  std::deque<long> given_up_;
  // The kinds the texts given up were still owed, in order, while their late
  // answers may still come (until `late_until_`).
  std::deque<std::string> late_;
  TimePoint late_until_{};
  long late_after_ = 0;  // the last entry given up
  // Every answer of the radio's heard, and every answer owed, so far.
  long heard_ = 0, owed_ = 0;
  bool answered_since_late_ = true;
};

}  // namespace halverin
