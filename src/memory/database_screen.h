// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen of the memory-file utilities: the title bar on row 1, prompts
// and file messages on row 2, the channel grid on rows 4 to 23.
#include <string_view>

#include "platform/beeper.h"
#include "platform/text_screen.h"

namespace halverin {

inline constexpr int kUtilitiesPromptRow = 2;

// Row 2 painted cyan; the cursor left at its start in white on cyan, where
// the prompts are written.
void ClearUtilitiesPromptRow(TextScreen& screen);
// Rows first to last blank on black.
void ClearRowsToBlack(TextScreen& screen, int first, int last);
// Row 2 cleared, two beeps, then the prompt from column 1 in white on cyan.
void AskOnPromptRow(TextScreen& screen, Beeper& beeper, std::string_view prompt);

}  // namespace halverin
