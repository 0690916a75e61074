// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clients' sets between their request and their reply: first waiting
// for the program to send them, then sent and waiting for the radio to
// report them. Each is settled with the reply its client is owed.
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/line_ledger.h"
#include "net/rig_protocol.h"

namespace halverin {

class SetQueue {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct Settled {
    long client;
    std::string reply;
    std::string get_line;  // a get to answer anew instead
  };

  explicit SetQueue(std::chrono::milliseconds reply_bound) : reply_bound_(reply_bound) {}

  // `line`: the request, weighed again when the set comes to be taken.
  void Hold(long client, RigOutcome outcome, std::string line, TimePoint now);
  // A set waits and may go now: the one sent last has been answered (the
  // radio then has its "IF" answer out of the way).
  bool Ready(const LineLedger& ledger) const {
    return !waiting_.empty() && (sent_.empty() || Answered(sent_.back(), ledger));
  }
  // Whether any set waits or is out unanswered: until then no set can tell
  // what the radio will report.
  bool Busy() const { return !waiting_.empty() || !sent_.empty(); }
  // A request for this report waits or is out.
  bool Asks(Report kind) const;

  // The request of the next waiting set, and it weighed anew: a set with
  // nothing left to send is settled at once with its reply.
  const std::string& NextLine() const { return waiting_.front().line; }
  void Reweigh(RigOutcome outcome) { waiting_.front().outcome = std::move(outcome); }
  const RigOutcome& Next() const { return waiting_.front().outcome; }
  // The next waiting set's commands; it is answered once its entry in the
  // line's ledger (see Sent) is.
  std::string Take(TimePoint now);
  // The set taken last is on the line as this ledger entry (0: never sent).
  void Sent(long entry);
  // Sets answered by now, or past their time; `taking`: whether the program
  // takes sets now. SettleNext: the next waiting set is done with, unsent.
  std::vector<Settled> Settle(const LineLedger& ledger, TimePoint now, bool taking);
  Settled SettleNext();
  // A new run: what the last one sent and never heard answered is late
  // (the radio may or may not have done it), what it never sent is refused.
  std::vector<Settled> Restart();
  // Forgets the waiting sets of a client gone; its sent ones stay, as the
  // radio carries them out.
  void Drop(long client);
  std::optional<TimePoint> NextDeadline(bool taking) const;

 private:
  struct Held {
    long client;
    RigOutcome outcome;
    std::string line;
    long entry = -1;         // the ledger's; -1: not on the line yet
    TimePoint queued_at{};   // while waiting
    TimePoint report_due{};  // once sent
  };

  static bool Answered(const Held& set, const LineLedger& ledger) {
    return set.entry > 0 && ledger.OutcomeOf(set.entry) == LineLedger::Outcome::Answered;
  }
  TimePoint RefusedAt(const Held& waiting, bool taking) const;

  std::chrono::milliseconds reply_bound_;
  TimePoint ahead_settled_at_{};  // when a sent set was last settled
  std::deque<Held> waiting_;
  std::deque<Held> sent_;
};

}  // namespace halverin
