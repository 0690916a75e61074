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
  // The radio's reports so far, of each kind that settles a request.
  struct Reports {
    long information = 0, s_meter = 0, meter = 0;
    long Of(Report kind) const {
      return kind == Report::SMeter ? s_meter : kind == Report::Meter ? meter : information;
    }
  };

  explicit SetQueue(std::chrono::milliseconds reply_bound) : reply_bound_(reply_bound) {}

  void Hold(long client, RigOutcome outcome, TimePoint now);
  // A set waits and may go now: the one sent last has been reported (the
  // radio then has its "IF" answer out of the way).
  bool Ready(const Reports& reports) const {
    return !waiting_.empty() &&
           (sent_.empty() || reports.Of(sent_.back().outcome.report) > sent_.back().reports_before);
  }
  // A request for this report waits or is out.
  bool Asks(Report kind) const;

  // Whether the next set may change what only the status poll reads, and
  // whether it is a meter reading.
  bool NextChangesPolled() const { return !waiting_.empty() && waiting_.front().outcome.changes_polled; }
  bool NextReadsMeter() const {
    return !waiting_.empty() && waiting_.front().outcome.report != Report::Information;
  }
  // The next waiting set's commands; it counts as reported once more "IF"
  // answers than `reports` have completed.
  std::string Take(const Reports& reports, TimePoint now);
  // Sets reported by now, or past their time; `taking`: whether the program
  // takes sets now.
  std::vector<Settled> Settle(const Reports& reports, TimePoint now, bool taking);
  // A new run: what the last one sent counts as done, what it never sent
  // is refused.
  std::vector<Settled> Restart();
  // Forgets the waiting sets of a client gone; its sent ones stay, as the
  // radio carries them out.
  void Drop(long client);
  std::optional<TimePoint> NextDeadline(bool taking) const;

 private:
  struct Held {
    long client;
    RigOutcome outcome;
    long reports_before = 0;
    TimePoint deadline{};  // when sent: of its report; when waiting: when queued
  };

  TimePoint RefusedAt(const Held& waiting, bool taking) const;

  std::chrono::milliseconds reply_bound_;
  std::deque<Held> waiting_;
  std::deque<Held> sent_;
};

}  // namespace halverin
