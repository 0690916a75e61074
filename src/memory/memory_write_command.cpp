// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/memory_write_command.h"
#include "radio/commands.h"

#include <algorithm>

namespace halverin {

namespace {

// A control byte or a ";" from an odd file would break the radio's framing:
// the ";" would end the command early and send the rest as a command of its own.
bool BreaksFraming(char c) { return static_cast<unsigned char>(c) < 0x20 || c == ';'; }

std::string Safe(std::string field) {
  std::replace_if(field.begin(), field.end(), BreaksFraming, ' ');
  return field;
}

}  // namespace

std::string MemoryWriteCommand(const MemoryRecord& record) {
  return cmd::MemoryWrite(Safe(record.split), Safe(record.channel), Safe(record.frequency),
                          Safe(record.mode), Safe(record.lockout), Safe(record.toneEncode),
                          Safe(record.toneNumber));
}

}  // namespace halverin
