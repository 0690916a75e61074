#include "radio/command_link.h"

#include "platform/failure.h"

namespace halverin {

// The line settings (4800 bit/s, 8N2, RTS/CTS) belong to the port adapter.
void OpenRadioPort(Program& p) { p.io.port.Open(p.state.frame.ComPort); }

void CloseRadioPort(Program& p) {
  p.state.reception_armed = false;
  p.io.port.Close();
}

void SendToRadio(Program& p, std::string_view text) {
  if (!p.io.port.IsOpen())
    throw Failure(FailureKind::Other, FailureSource::Port, "the port is closed");
  p.io.port.Write(text);
}

}  // namespace halverin
