// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two handlings every failure goes to: the COM-port error dialog while
// the program starts, the general handler once the radio has answered.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "platform/failure.h"

namespace halverin {

// Acts by the handling in force. Returns only when the failed operation is
// simply skipped; otherwise throws the continuation it leads to. A failure
// of the handling itself is handled in turn.
void HandleFailure(Program& p, const Failure& failure);

// Runs one operation of the program; whatever fails in it, a standard
// library error included, goes to HandleFailure. Returns when the program
// is to go on with the next operation.
void RunHandled(Program& p, const std::function<void()>& operation);

// For failures of the program's own file operations: one of no disk kind (a
// directory in the way, a missing directory, no permission, anything else)
// is reported as a write error all the same, so the operator is never left
// believing a file was used that was not. A missing file stays not found.
void HandleFileFailure(Program& p, const Failure& failure);

// Closes the port and asks: C starts again from the port question, Q quits.
// After the device of the port was lost, it also waits for the device to
// come back, and after a send timed out (`timed_out`) on a port with modem
// lines, for the radio to raise clear-to-send again; then it starts again on
// the same port by itself.
[[noreturn]] void PortErrorDialog(Program& p, bool timed_out = false);
inline constexpr std::string_view kWaitingForDevice =
    " Waiting for the device to come back: then the program goes on. ";
inline constexpr std::string_view kWaitingForRadio =
    " Waiting for the radio to take characters again: then the program goes on. ";
// The port's trouble (its path and the system's reason) stands below, in
// lines of at most kTroubleWidth characters broken at blanks.
inline constexpr int kTroubleRow = 20;
inline constexpr int kTroubleLastRow = 23;
inline constexpr std::size_t kTroubleWidth = 76;
std::vector<std::string> WrappedAt(std::string_view text, std::size_t width);

}  // namespace halverin
