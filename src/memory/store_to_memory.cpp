#include "memory/store_to_memory.h"

namespace halverin {

void StoreToMemory(Program&) {}

}  // namespace halverin
