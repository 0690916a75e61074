// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/channel_list.h"

#include <cstdio>

namespace halverin::e2e {

// Builds the file one CR LF line per slot; with `first_hz` 14000000, slot 2 gets the eleven-digit
// frequency 00014002000, and `in_use` 0 leaves every slot empty.
std::string ChannelList(int in_use, long first_hz) {
  std::string file;
  for (int slot = 0; slot < 100; ++slot) {
    if (slot >= in_use) {
      file += ", ,,,,,,, ,\r\n";
      continue;
    }
    char line[64];
    std::snprintf(line, sizeof line, "0, ,%02d,%011ld,2,0,0,01, ,\r\n", slot,
                  first_hz + slot * 1000L);
    file += line;
  }
  return file;
}

}  // namespace halverin::e2e
