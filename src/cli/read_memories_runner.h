// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --read-memories as a mode of the program: the real serial port (traced
// with --trace) handed to the read-out.
#include <ostream>

#include "cli/options.h"
#include "platform/port_map.h"

namespace halverin {

// `ports`: the ports in force. The exit status of the read-out, or 1 when
// the trace's file cannot be opened.
int RunReadMemories(const Options& options, const PortMap& ports, std::ostream& err);

}  // namespace halverin
