// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/command_framer.h"

namespace halverin::sim {
namespace {

// Gathers bytes into a frame that outlives each call, so a command split over two reads is joined,
// and hands it out at its ";".
bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\0'; }

}  // namespace

std::vector<Frame> CommandFramer::Feed(std::string_view bytes) {
  std::vector<Frame> frames;
  for (char c : bytes) {
    if (c == ';') {
      if (!gathering_.text.empty() || gathering_.too_long) frames.push_back(std::move(gathering_));
      // A moved-from string has no guaranteed content, so the frame is reset explicitly.
      gathering_ = Frame{};
    } else if (gathering_.text.empty() && !gathering_.too_long && IsSeparator(c)) {
      continue;
    } else if (gathering_.text.size() < kMaxCommand) {
      gathering_.text += c;
    } else {
      gathering_.too_long = true;
    }
  }
  return frames;
}

}  // namespace halverin::sim
