#include "memory/database_menu.h"

namespace halverin {

void DatabaseMenu(Program&) {}

}  // namespace halverin
