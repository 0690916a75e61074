// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A memory file of the program's own form for loads in tests and benchmarks.
#include <string>

namespace halverin::e2e {

// 100 slots: channels 00 up to `in_use` - 1 in USB, 1 kHz apart from
// `first_hz`, the other slots empty.
std::string ChannelList(int in_use, long first_hz);

}  // namespace halverin::e2e
