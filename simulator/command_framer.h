// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cuts the byte stream from the line into commands at each ";". A command
// may arrive in pieces over several reads; blanks between commands (the one
// after "SL;") and empty commands (a doubled ";") are dropped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halverin::sim {

struct Frame {
  std::string text;  // without the ";"; only its first kMaxCommand bytes when too long
  bool too_long = false;
};

class CommandFramer {
 public:
  // Far more than the longest command (the 23 characters of a memory
  // write), so only garbage is ever cut.
  static constexpr std::size_t kMaxCommand = 64;

  std::vector<Frame> Feed(std::string_view bytes);

 private:
  Frame gathering_;
};

}  // namespace halverin::sim
