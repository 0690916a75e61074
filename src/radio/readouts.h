#pragma once
#include "frame/program.h"

namespace halverin {

void DrawSMeter(Program& p);
void DrawPassband(Program& p);
void DrawMeterReading(Program& p);

}  // namespace halverin
