#include "memory/memory_write_command.h"
#include "radio/commands.h"

#include <algorithm>

namespace halverin {

std::string MemoryWriteCommand(const MemoryRecord& record) {
  std::string command =
      cmd::MemoryWrite(record.split, record.channel, record.frequency, record.mode,
                       record.lockout, record.toneEncode, record.toneNumber);
  // A control byte from an odd file would break the radio's framing.
  std::replace_if(command.begin(), command.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
  return command;
}

}  // namespace halverin
