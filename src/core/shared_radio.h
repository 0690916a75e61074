// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The network clients that share the radio, as the rest of the program sees
// them: how many there are, and the sets they ask of the radio, which leave
// through the main loop's send like a key's command.
#include <string>
#include <vector>

#include "core/line_ledger.h"

namespace halverin {

// A client's set as the commands the keys use, "IF;" behind it; with_poll:
// it may change what only the status poll reads, so the poll goes behind it.
struct ClientSet {
  std::string commands;
  bool with_poll = false;
  // A meter reading a client asked for, not the operator: the display draws
  // no bar for its answer.
  bool meter_read = false;
  // What the set's own report shows once the radio has carried it out.
  std::vector<ReportShows> shows;
};

class SharedRadio {
 public:
  virtual ~SharedRadio() = default;
  virtual int Clients() const = 0;
  // The count, now to be shown: until it is taken, a change of it wakes the
  // wait that takes sets, so the title bar follows while the program idles.
  virtual int TakeClientCount() = 0;
  // A set waits and may go now: none is out whose report has not come.
  virtual bool HasSet() const = 0;
  virtual ClientSet TakeSet() = 0;
  // The set last taken is on the line as this entry of the line's ledger
  // (0: it never went out).
  virtual void SetSent(long entry) = 0;
};

}  // namespace halverin
