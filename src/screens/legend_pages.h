// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two pages of key legends below the prompt line. Nothing records which
// page is shown: each key simply draws its page.
#include "platform/text_screen.h"

namespace halverin {

// Rows 15 to 24. Leaves the colours at 7 on 1 and the cursor at row 5,
// column 23, where a later write without a position of its own starts.
void DrawLegendPage1(TextScreen& s);
// Rows 14 to 24.
void DrawLegendPage2(TextScreen& s);

}  // namespace halverin
