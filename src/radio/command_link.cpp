#include "radio/command_link.h"

#include <string>

#include "platform/failure.h"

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

void NotePollAnswer(PollState& poll, std::string_view answer) {
  const std::string_view kind = answer.substr(0, 2);
  if (kind == "SH") poll.sh_answered = true;
  if (kind != "IF" || !poll.sh_answered) return;
  poll.sh_answered = false;
  if (poll.outstanding > 0) --poll.outstanding;
}

void SendToRadio(Program& p, std::string_view text) {
  if (!p.io.port.IsOpen())
    throw Failure(FailureKind::Other, FailureSource::Port, "the port is closed");
  p.io.port.Write(text);
}

}  // namespace halverin
