// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer to "\dump_state": what the client library learns of the radio
// when it connects (ranges, steps, filters, what can be read and set).
#include <string>

namespace halverin {

// One line per record, each ended by "\n".
std::string DumpStateLines();

}  // namespace halverin
