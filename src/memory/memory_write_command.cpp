#include "memory/memory_write_command.h"

namespace halverin {

std::string MemoryWriteCommand(const MemoryRecord& record) {
  return "MW" + record.split + " " + record.channel + record.frequency + record.mode +
         record.lockout + record.toneEncode + record.toneNumber + " ;";
}

}  // namespace halverin
