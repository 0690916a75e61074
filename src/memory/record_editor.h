// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory-channel records typed in one after the other: a two-digit channel
// number, then its frequency, mode, lockout and note. S saves the whole table
// to the current file, Esc leaves without saving.
#include <string_view>

#include "core/program.h"

namespace halverin {

inline constexpr std::string_view kCreatePrompt =
    " ENTER MEMORY CHANNEL # (enter 2 digits  <S> to save  <ESC> to abort) ?";
inline constexpr std::string_view kModifyPrompt =
    " MODIFY MEMORY CHANNEL # (enter 2 digits  <S> to save  <ESC> to abort) ?";

enum class EditorEnd { Saved, Left };

// Expects the utilities' screen with the grid drawn. A failed save goes to
// the general handler (inside the utilities: the write error and the menu).
EditorEnd RecordEditor(Program& p, std::string_view prompt);

}  // namespace halverin
