// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title bar's right end, in the bar's colours: the network clients
// ("NET 2") while the program shares the radio, and "NO RADIO" beside them
// while the radio does not answer.
#include <string_view>

#include "platform/text_screen.h"

namespace halverin {

// Only over the main display's own title bar (a full-screen view keeps its
// picture), and only when it shows another count; the cursor and colours
// stay where a dialog left them. Run at every key wait's reception check, so
// a redrawn frame has its count again before the next key is awaited.
void ShowClientCount(TextScreen& s, int clients);

struct RadioSilence {
  bool silent = false;
  bool beside_count = false;  // left of "NET n" with a blank between, else at the bar's end
  std::string_view device;    // the port's device path, empty when unknown
};

// "NO RADIO" while silent, blanks otherwise, with the same care as the
// count. The device stands left of it where the bar has room; a path too
// long for that is named once on the prompt row instead, when "NO RADIO"
// first appears (`device_named` remembers it).
void ShowRadioSilence(TextScreen& s, const RadioSilence& silence, bool& device_named);

}  // namespace halverin
