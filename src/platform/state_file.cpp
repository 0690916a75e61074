// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/state_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace halverin {

std::optional<std::string> UnsavedContactsPath(const char* xdg_state_home, const char* home) {
  std::filesystem::path base;
  // A relative or empty value counts as unset, so XDG_STATE_HOME="state" falls through to HOME.
  if (xdg_state_home != nullptr && xdg_state_home[0] == '/') {
    base = xdg_state_home;
  } else if (home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  return (base / "halverin" / "unsaved-contacts.lgb").string();
}

std::optional<std::string> UnsavedContactsPath() {
  return UnsavedContactsPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

int MakeParentDirectories(const std::string& path) {
  std::filesystem::path partial;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // Works from the root down, since mkdir() makes one level at a time: for /a/b/c.lgb it tries /,
  // /a and /a/b. Existing levels give EEXIST and keep their mode.
  for (const std::filesystem::path& part : parent) {
    partial /= part;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

}  // namespace halverin
