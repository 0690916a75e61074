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
// `records_lost`: how many records the file was read with that a save would
// leave out; while there are any, S is refused with a message on row 2 and
// the editor goes on.
EditorEnd RecordEditor(Program& p, std::string_view prompt, int records_lost = 0);

}  // namespace halverin
