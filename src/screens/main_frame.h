#pragma once
#include "frame/program.h"

namespace halverin {

void DrawMainFrame(Program& p);
void ClearPromptLine(Program& p);
void RedrawMainScreen(Program& p);
void ShowDateTime(Program& p);

}  // namespace halverin
