// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own state directory (XDG base directories): where contacts
// that could not reach the logbook at the end of a run are kept.
#include <optional>
#include <string>

namespace halverin {

// $XDG_STATE_HOME/halverin/unsaved-contacts.lgb, else
// ~/.local/state/halverin/unsaved-contacts.lgb; nothing when neither
// variable gives an absolute directory.
std::optional<std::string> UnsavedContactsPath(const char* xdg_state_home, const char* home);

// The same from this process's environment.
std::optional<std::string> UnsavedContactsPath();

// Creates the directories leading to `path` that are missing, readable by
// the user alone as the base directories ask. Gives the errno that stopped
// it, 0 when they are all there.
int MakeParentDirectories(const std::string& path);

}  // namespace halverin
