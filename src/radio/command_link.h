#pragma once
// The one place texts leave for the radio.
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// The status poll sent behind every pending command.
inline constexpr std::string_view kStatusPoll = "FL;PT;SL; SH;IF;";

void OpenRadioPort(Program& p);
void CloseRadioPort(Program& p);
// Writes the text as it stands, with no line end.
void SendToRadio(Program& p, std::string_view text);

}  // namespace halverin
