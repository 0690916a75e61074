// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pause_snapshots.h"

namespace halverin::test {

// Copies the screen before the inner wait runs, so later drawing cannot alter it.
Wake PauseSnapshots::Wait(const WaitFor& what) {
  if (!what.keyboard || what.timeout) pauses.push_back({screen_, what});
  return inner_.Wait(what);
}

}  // namespace halverin::test
