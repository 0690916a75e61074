#pragma once
// The text of the screen buffer as UTF-8 lines, for leaving what the screen
// says on a terminal that another program takes over (the shell).
#include <string>

#include "platform/text_screen.h"

namespace halverin {

// Rows up to the last one with text, trailing blanks dropped, each ended by
// "\n"; nothing for a blank screen.
std::string ScreenTranscript(const TextScreen& screen);

}  // namespace halverin
