// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory channels as the program keeps them: slot n is channel n's home.
#include <array>
#include <string>

namespace halverin {

struct MemoryRecord {
  std::string split, reserved2, channel, frequency, mode, lockout, toneEncode, toneNumber,
      reserved9, notes;
  bool operator==(const MemoryRecord&) const = default;
};

constexpr int kMemorySlots = 101;
using MemoryTable = std::array<MemoryRecord, kMemorySlots>;

}  // namespace halverin
