#include "radio/readouts.h"

namespace halverin {

void DrawSMeter(Program&) {}
void DrawPassband(Program&) {}
void DrawMeterReading(Program&) {}

}  // namespace halverin
