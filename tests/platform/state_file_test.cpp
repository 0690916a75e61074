// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/state_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace halverin {
namespace {

// An absolute state home wins. When it is null, empty or relative, the path is built from home
// plus /.local/state, and when home is relative or null as well there is no path at all.
TEST(UnsavedContactsPath, TheStateHomeElseTheHomesLocalState) {
  const struct {
    const char* xdg_state_home;
    const char* home;
    std::optional<std::string> path;
  } cases[] = {
      {"/state", "/home/op", "/state/halverin/unsaved-contacts.lgb"},
      {nullptr, "/home/op", "/home/op/.local/state/halverin/unsaved-contacts.lgb"},
      {"", "/home/op", "/home/op/.local/state/halverin/unsaved-contacts.lgb"},
      // A relative base directory is to be ignored.
      {"state", "/home/op", "/home/op/.local/state/halverin/unsaved-contacts.lgb"},
      {nullptr, "op", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // The text "(unset)" tells a null argument from an empty string in a failure message.
    EXPECT_EQ(UnsavedContactsPath(c.xdg_state_home, c.home), c.path)
        << (c.xdg_state_home ? c.xdg_state_home : "(unset)") << " "
        << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace halverin
