// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/set_queue.h"

#include <algorithm>

#include "net/set_timing.h"

namespace halverin {

void SetQueue::Hold(long client, RigOutcome outcome, std::string line, TimePoint now) {
  waiting_.push_back(Held{
      .client = client, .outcome = std::move(outcome), .line = std::move(line), .queued_at = now});
}

// A set behind one still out cannot be taken before that one is answered:
// its time to be taken starts then, not at its request.
SetQueue::TimePoint SetQueue::RefusedAt(const Held& waiting, bool taking) const {
  const auto bound =
      std::min<std::chrono::milliseconds>(reply_bound_, taking ? kSetTakeBound : kSetRefuseBound);
  return std::max(waiting.queued_at, ahead_settled_at_) + bound;
}

bool SetQueue::Asks(Report kind) const {
  for (const auto* sets : {&waiting_, &sent_})
    for (const Held& set : *sets)
      if (set.outcome.report == kind) return true;
  return false;
}

std::string SetQueue::Take(TimePoint now) {
  if (waiting_.empty()) return "";
  Held set = std::move(waiting_.front());
  waiting_.pop_front();
  set.report_due = now + reply_bound_;
  std::string commands = set.outcome.radio_commands;
  sent_.push_back(std::move(set));
  return commands;
}

void SetQueue::Sent(long entry) {
  for (auto set = sent_.rbegin(); set != sent_.rend(); ++set) {
    if (set->entry != -1) continue;
    set->entry = entry;
    return;
  }
}

SetQueue::Settled SetQueue::SettleNext() {
  const Held set = std::move(waiting_.front());
  waiting_.pop_front();
  return {set.client, set.outcome.reply, set.outcome.get_line};
}

// A set is done once the answers its own text asked for have come: the
// radio takes commands in order, so its "IF" answer already shows it. One
// whose answers were given up, or that never left, is not known done.
std::vector<SetQueue::Settled> SetQueue::Settle(const LineLedger& ledger, TimePoint now,
                                                bool taking) {
  std::vector<Settled> settled;
  while (!sent_.empty()) {
    const Held& set = sent_.front();
    const bool answered = Answered(set, ledger);
    const bool lost = set.entry == 0 || (set.entry > 0 && ledger.OutcomeOf(set.entry) ==
                                                              LineLedger::Outcome::GivenUp);
    if (!answered && !lost && now < set.report_due) break;
    const std::string& reply = answered         ? set.outcome.done_reply
                               : set.entry == 0 ? set.outcome.refused_reply
                                                : set.outcome.late_reply;
    settled.push_back({set.client, reply, set.outcome.get_line});
    sent_.pop_front();
    ahead_settled_at_ = now;
  }
  while (sent_.empty() && !waiting_.empty() && now >= RefusedAt(waiting_.front(), taking)) {
    const Held& set = waiting_.front();
    settled.push_back({set.client, set.outcome.refused_reply, set.outcome.get_line});
    waiting_.pop_front();
  }
  return settled;
}

std::vector<SetQueue::Settled> SetQueue::Restart() {
  std::vector<Settled> settled;
  for (const Held& set : sent_)
    settled.push_back({set.client, set.outcome.late_reply, set.outcome.get_line});
  for (const Held& set : waiting_)
    settled.push_back({set.client, set.outcome.refused_reply, set.outcome.get_line});
  sent_.clear();
  ahead_settled_at_ = {};
  waiting_.clear();
  return settled;
}

void SetQueue::Drop(long client) {
  std::erase_if(waiting_, [client](const Held& set) { return set.client == client; });
}

std::optional<SetQueue::TimePoint> SetQueue::NextDeadline(bool taking) const {
  std::optional<TimePoint> next;
  const auto sooner = [&next](TimePoint t) {
    if (!next || t < *next) next = t;
  };
  for (const Held& set : sent_) sooner(set.report_due);
  if (sent_.empty() && !waiting_.empty()) sooner(RefusedAt(waiting_.front(), taking));
  return next;
}

}  // namespace halverin
