// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// halverin --read-memories NAME.str: the radio's 100 memory channels read
// over the serial line into a memory file, with no screen.
#include <ostream>
#include <string>

#include "convert/memory_readout.h"

namespace halverin {

struct ReadMemoriesRequest {
  std::string file;    // the memory file to write
  bool force = false;  // replace a file that exists
  char port = '1';     // the one the radio is on
  std::string device;  // its path, for the operator
  // One line that counts up (standard error is a terminal), else a line
  // every ten channels (a log, a pipe).
  bool progress_counts_up = false;
};

// Opens `line.port` for request.port and reads the channels over it.
// Progress and the outcome go to `err`. The exit status: 0 when all 100
// channels were read and written with every note of the file replaced, 1
// when a note of it was not kept (each is told), the file exists without
// --force, the port cannot be opened, a channel goes unanswered (its number
// is told) or the file cannot be written.
int ReadMemoriesIntoFile(const ReadMemoriesRequest& request, const ReadoutLine& line,
                         std::ostream& err);

}  // namespace halverin
