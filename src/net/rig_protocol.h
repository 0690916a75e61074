#pragma once
// The rigctld protocol as the Hamlib network client speaks it: one request
// line in, its reply out, in the default or the extended form. Gets read the
// radio's state as its answers left it; sets become commands for the radio
// and are answered once the radio has reported them.
#include <string>
#include <string_view>

#include "core/radio_state.h"

namespace halverin {

struct RigOutcome {
  std::string reply;           // to send now; empty while a set waits for the radio
  std::string radio_commands;  // a set for the radio, "IF;" behind it
  bool changes_polled = false;  // it may change what only the status poll reads
  std::string done_reply;      // once the radio has reported the set
  std::string late_reply;      // when it has not in time
  std::string refused_reply;   // when the program drops it unsent (a reset)
  bool close = false;          // the client said goodbye
};

// sets_taken: whether the program can send a set now; when not, a set is
// refused at once.
RigOutcome AnswerRequest(std::string_view line, const RadioState& radio, bool sets_taken);

}  // namespace halverin
