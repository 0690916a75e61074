#pragma once
// The network clients on the title bar's right end ("NET 2"), in the bar's
// colours, while the program shares the radio.
#include "platform/text_screen.h"

namespace halverin {

// Only over the main display's own title bar (a full-screen view keeps its
// picture), and only when it shows another count; the cursor and colours
// stay where a dialog left them. Run before every sleep, so a redrawn frame
// has its count again before it is shown.
void ShowClientCount(TextScreen& s, int clients);

}  // namespace halverin
