// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer to "\dump_caps": what this server offers, in the layout the
// protocol's capability dump has, for a person or a script reading it.
#include <string>

namespace halverin {

// One line per record, each ended by "\n".
std::string DumpCapsLines();
// The normal, narrow and wide width of each mode, each begun by a line end
// ("\n\tUSB\tNormal: 2.7000 kHz,\tNarrow: ...").
std::string BandwidthLines();

}  // namespace halverin
