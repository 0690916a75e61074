#pragma once
// The main radio display: the front-panel picture, the prompt line and the
// date-and-time overlay of the panel legend.
#include <chrono>
#include <string_view>

#include "frame/program.h"

namespace halverin {

inline constexpr std::string_view kPanelLegend = "KENWOOD HF TRANSCEIVER TS-450S";
// Long enough to read the date and time; answers are still shown meanwhile.
inline constexpr std::chrono::milliseconds kDateTimePause{2000};

// Expects a cleared screen; the live fields stay empty until the next answer.
void DrawMainFrame(Program& p);
void ClearPromptLine(Program& p);
// Clear screen, frame, legend page 1: the way back from every full-screen view.
void RedrawMainScreen(Program& p);
// The Alt-T key: date and time over the panel legend for a moment.
void ShowDateTime(Program& p);

}  // namespace halverin
