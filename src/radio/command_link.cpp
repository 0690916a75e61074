// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/command_link.h"

#include <string>

#include "platform/failure.h"
#include "radio/commands.h"

namespace halverin {

// The line settings (4800 bit/s, 8N2, RTS/CTS) belong to the port adapter.
void OpenRadioPort(Program& p) { p.io.port.Open(p.state.frame.ComPort); }

void CloseRadioPort(Program& p) {
  p.state.reception_armed = false;
  p.io.port.Close();
}

void SendAheadOfPoll(Program& p, std::string_view command) {
  SendToRadio(p, std::string(command) + std::string(kStatusPoll));
  ++p.state.poll.outstanding;
  p.state.poll.heard = false;
}

bool IsErrorReply(std::string_view answer) {
  return answer == "?" || answer == "E" || answer == "O";
}

// The poll's last answers are its two passband edges and its "IF" answer; a
// radio without the edge commands answers those with error replies. An "IF"
// answer behind fewer (the one a key's own command asked for) is not the
// poll's.
void NotePollAnswer(PollState& poll, std::string_view answer) {
  const std::string_view kind = answer.substr(0, 2);
  if (kind == "SL" || kind == "SH" || IsErrorReply(answer)) {
    ++poll.passband_answers_in_row;
    return;
  }
  if (kind == "IF") poll.information_asked = false;
  const bool ends_poll = kind == "IF" && poll.passband_answers_in_row >= 2;
  poll.passband_answers_in_row = 0;
  if (ends_poll && poll.outstanding > 0) --poll.outstanding;
}

void SendToRadio(Program& p, std::string_view text) {
  if (!p.io.port.IsOpen())
    throw Failure(FailureKind::Other, FailureSource::Port, "the port is closed");
  p.io.port.Write(text);
}

void SwitchAutoInformationOn(Program& p) {
  for (const char piece : cmd::kAutoInformationOn) SendToRadio(p, std::string(1, piece));
}

}  // namespace halverin
