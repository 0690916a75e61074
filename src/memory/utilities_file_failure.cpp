// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/utilities_file_failure.h"

#include "frame/error_handling.h"

namespace halverin {

// Forwards a file failure unchanged to the shared handler; callers continue if it returns.
void HandleUtilitiesFileFailure(Program& p, const Failure& failure) {
  HandleFileFailure(p, failure);
}

}  // namespace halverin
