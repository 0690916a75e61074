#pragma once
#include "frame/program.h"

namespace halverin {

void DrawLegendPage1(Program& p);
void DrawLegendPage2(Program& p);

}  // namespace halverin
