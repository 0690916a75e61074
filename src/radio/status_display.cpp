#include "radio/status_display.h"

namespace halverin {

void UpdateStatusDisplay(Program&) {}

}  // namespace halverin
