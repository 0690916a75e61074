// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/command_table.h"

#include <array>

#include "simulator/command_handlers.h"
#include "simulator/command_parameters.h"

namespace halverin::sim {
namespace {

// Maps the two letters of a command to the function that carries it out. FindCommand walks the
// table and returns the handler, or null for unknown letters, which the caller has to test before
// calling. OnOffCommand is the shared body for handlers that read or set a single flag.
struct Entry {
  std::string_view letters;
  CommandHandler handler;
};

// The array counts its own entries, so a new command needs only a line here. Lookup takes the
// first match and does not rely on the order.
constexpr std::array kCommands{
    Entry{"AI", AutoInformation},
    Entry{"DN", StepDown},
    Entry{"FA", SetOrReadVfoA},
    Entry{"FB", SetOrReadVfoB},
    Entry{"FL", Filters},
    Entry{"FR", ReceiveFunction},
    Entry{"FS", FineStep},
    Entry{"FT", TransmitFunction},
    Entry{"ID", Identify},
    Entry{"IF", Information},
    Entry{"LK", FrequencyLock},
    Entry{"MC", MemoryChannelSelect},
    Entry{"MD", Mode},
    Entry{"MR", MemoryRead},
    Entry{"MW", MemoryWrite},
    Entry{"MX", Aip},
    Entry{"PT", CwPitch},
    Entry{"RC", OffsetClear},
    Entry{"RD", OffsetDown},
    Entry{"RM", MeterFunction},
    Entry{"RT", Rit},
    Entry{"RU", OffsetUp},
    Entry{"RX", TransmitOff},
    Entry{"SC", Scan},
    Entry{"SH", PassbandHigh},
    Entry{"SL", PassbandLow},
    Entry{"SM", SMeter},
    Entry{"TN", ToneNumber},
    Entry{"TX", TransmitOn},
    Entry{"UP", StepUp},
    Entry{"VR", Voice},
    Entry{"XT", Xit},
};

}  // namespace

// The comparison is exact: "fa" does not find "FA".
CommandHandler FindCommand(std::string_view letters) {
  for (const Entry& entry : kCommands) {
    if (entry.letters == letters) return entry.handler;
  }
  return nullptr;
}

CommandResult OnOffCommand(bool& flag, const char* letters, std::string_view parameters) {
  if (parameters.empty()) return std::string(letters) + (flag ? "1;" : "0;");
  const auto on = Switch(parameters);
  if (!on) return std::nullopt;
  flag = *on;
  // An empty text means done with nothing to send, unlike the empty optional above for a malformed
  // parameter, which leaves the flag as it was.
  return std::string();
}

}  // namespace halverin::sim
