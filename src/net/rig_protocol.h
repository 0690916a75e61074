// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rigctld protocol as the Hamlib network client speaks it: one request
// line in, its reply out, in the default or the extended form. Gets read the
// radio's state as its answers left it; sets become commands for the radio
// and are answered once the radio has reported them.
#include <string>
#include <string_view>
#include <vector>

#include "core/line_ledger.h"
#include "net/client_answers.h"

namespace halverin {

// Which report of the radio settles a request sent to it.
enum class Report { Information, SMeter, Meter, Vfo };

struct RigOutcome {
  std::string reply;               // to send now; empty while a set waits for the radio
  std::string radio_commands;      // a set for the radio, "IF;" behind it
  bool changes_polled = false;     // it may change what only the status poll reads
  std::vector<ReportShows> shows;  // what its own report shows once carried out
  std::string done_reply;          // once the radio has reported the set
  std::string late_reply;          // when it has not in time
  std::string refused_reply;       // when the program drops it unsent (a reset)
  bool close = false;              // the client said goodbye
  Report report = Report::Information;
  // A get that asked the radio for a fresh reading: answered again once the
  // reading has come (or, late or refused, from the last one).
  std::string get_line;
};

struct RigContext {
  // Whether the program can send a set now; when not, a set is refused at once.
  bool sets_taken = false;
  // Whether a fresh reading of the S-meter, or of the multi-function meter,
  // may be asked of the radio for a get now.
  bool read_s_meter = false, read_meter = false;
  // Whether the frequency of a VFO not reported yet may be read from the
  // radio for a get now.
  bool read_vfo = false;
  // Nothing is on its way to the radio that could change what it reports:
  // only then is a set that matches the state known left unsent.
  bool line_settled = false;
};

RigOutcome AnswerRequest(std::string_view line, const ClientAnswers& radio,
                         const RigContext& context);
// The requests of a line that holds several, in order, each in the reply
// form the line asked for ("fm", "f;m", "+f v"): a command of one letter, or
// a long name behind "\", then as many words as it takes. A line of one
// request comes back as it is.
std::vector<std::string> SplitRigLine(std::string_view line);
// Nothing read from the radio: every get from what it last reported.
inline RigOutcome AnswerRequest(std::string_view line, const ClientAnswers& radio,
                                bool sets_taken) {
  return AnswerRequest(line, radio, RigContext{.sets_taken = sets_taken});
}

}  // namespace halverin
