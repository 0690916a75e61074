#include "radio/command_link.h"

#include "platform/failure.h"

namespace halverin {

std::string PortSettingsText(char port_digit) {
  return std::string("com") + port_digit + ":4800,n,8,2,ds";
}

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
