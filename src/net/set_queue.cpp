// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/set_queue.h"

#include <algorithm>

#include "net/set_timing.h"

namespace halverin {

// Moves each client's set from waiting_ to sent_ and settles it with a reply. Hold() queues it,
// Take() hands out the oldest one's commands, and Settle() ends it by report, deadline or refusal.
// Time and report counts come in as arguments; nothing here reads a clock.
void SetQueue::Hold(long client, RigOutcome outcome, TimePoint now) {
  waiting_.push_back(Held{client, std::move(outcome), 0, now});
}

SetQueue::TimePoint SetQueue::RefusedAt(const Held& waiting, bool taking) const {
  // Counts from when the set was queued; a shorter reply_bound_ wins. With 2500 ms, a set queued
  // at 1000 ms is refused at 1400 while taking, at 1100 otherwise.
  const auto bound = std::min<std::chrono::milliseconds>(
      reply_bound_, taking ? kSetTakeBound : kSetRefuseBound);
  return waiting.deadline + bound;
}

bool SetQueue::Asks(Report kind) const {
  for (const auto* sets : {&waiting_, &sent_})
    for (const Held& set : *sets)
      if (set.outcome.report == kind) return true;
  return false;
}

std::string SetQueue::Take(const Reports& reports, TimePoint now) {
  if (waiting_.empty()) return "";
  Held set = std::move(waiting_.front());
  waiting_.pop_front();
  // Noted as the set leaves, so only a later report settles it: taken at count 7, it needs 8.
  set.reports_before = reports.Of(set.outcome.report);
  set.deadline = now + reply_bound_;
  std::string commands = set.outcome.radio_commands;
  sent_.push_back(std::move(set));
  return commands;
}

// A set is done once an "IF" answer has come after it went out: the radio
// takes commands in order, so that answer already shows it.
std::vector<SetQueue::Settled> SetQueue::Settle(const Reports& reports, TimePoint now,
                                                bool taking) {
  std::vector<Settled> settled;
  while (!sent_.empty()) {
    const Held& set = sent_.front();
    const bool reported = reports.Of(set.outcome.report) > set.reports_before;
    // A set still in time holds back those sent after it, even ones already reported, so replies
    // keep the sending order.
    if (!reported && now < set.deadline) break;
    settled.push_back({set.client, reported ? set.outcome.done_reply : set.outcome.late_reply,
                       set.outcome.get_line});
    sent_.pop_front();
  }
  while (!waiting_.empty() && now >= RefusedAt(waiting_.front(), taking)) {
    const Held& set = waiting_.front();
    settled.push_back({set.client, set.outcome.refused_reply, set.outcome.get_line});
    waiting_.pop_front();
  }
  return settled;
}

std::vector<SetQueue::Settled> SetQueue::Restart() {
  std::vector<Settled> settled;
  for (const Held& set : sent_)
    settled.push_back({set.client, set.outcome.done_reply, set.outcome.get_line});
  for (const Held& set : waiting_)
    settled.push_back({set.client, set.outcome.refused_reply, set.outcome.get_line});
  sent_.clear();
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
  for (const Held& set : sent_) sooner(set.deadline);
  // The front one is due first as long as Hold() is given times that never go back, since one
  // bound applies to all.
  if (!waiting_.empty()) sooner(RefusedAt(waiting_.front(), taking));
  return next;
}

}  // namespace halverin
