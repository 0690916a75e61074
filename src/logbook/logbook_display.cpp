#include "logbook/logbook_display.h"

namespace halverin {

void ShowLogbook(Program&) {}

}  // namespace halverin
