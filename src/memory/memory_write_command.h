// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's memory-write command for a record of the memory table.
#include <string>

#include "core/memory_table.h"

namespace halverin {

// The fields strung together as they are, unchecked and unpadded: 24
// characters for a complete record, "MW  ;" for an empty slot. Bytes below
// 20h (CR, LF, NUL, ...) become blanks.
std::string MemoryWriteCommand(const MemoryRecord& record);

}  // namespace halverin
