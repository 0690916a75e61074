// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace halverin {

// The operating system's interactive command interpreter, started with no
// command; returns when the operator leaves it. Throws Failure when it cannot
// be started.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void RunInteractive() = 0;
};

}  // namespace halverin
