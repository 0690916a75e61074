// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main radio display: the front-panel picture and the prompt line.
#include <string_view>

#include "platform/text_screen.h"

namespace halverin {

inline constexpr int kTitleRow = 12;
// The row of the dialogs' questions and of the memory channel's note.
inline constexpr int kPromptRow = 13;
inline constexpr std::string_view kPanelLegend = "KENWOOD HF TRANSCEIVER TS-450S";

// Expects a cleared screen; the live fields stay empty until the next answer.
// The step box shows `tune_step` (in 10-Hz units), the step in force.
void DrawMainFrame(TextScreen& s, long tune_step);
void ClearPromptLine(TextScreen& s);
// Clear screen, frame, legend page 1: the way back from every full-screen view.
void RedrawMainScreen(TextScreen& s, long tune_step);
// The legend under the panel keys, which the date and time cover for a moment.
void DrawPanelLegend(TextScreen& s);

}  // namespace halverin
