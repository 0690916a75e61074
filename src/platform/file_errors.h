// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the host's file errors map to the failure kinds the program tells
// apart, in one place.
#include <string>

#include "platform/failure.h"

namespace halverin {

// Only a file missing where it is read is "file not found"; a missing
// directory on writing is some other failure.
enum class FileStep { OpenForReading, Other };

FailureKind FileFailureKind(int error, FileStep step);

// The failure for errno `error` met while doing `what` to `path`.
Failure FileFailure(int error, FileStep step, const std::string& what, const std::string& path);

}  // namespace halverin
