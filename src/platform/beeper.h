// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's beep.

namespace halverin {

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

// Prompts and refusals begin with two or three beeps in a row.
inline void Beeps(Beeper& beeper, int count) {
  for (int i = 0; i < count; ++i) beeper.Beep();
}

}  // namespace halverin
