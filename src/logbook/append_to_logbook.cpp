#include "logbook/append_to_logbook.h"

namespace halverin {

void AppendToLogbook(Program&) {}

}  // namespace halverin
