// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog's question, kept in sight. Between dialogs the status display
// owns the prompt row and rewrites it after every answer from the radio, so
// an answer that arrives while the operator thinks wipes the question; the
// dialog puts it back, with what was echoed so far, before it takes the key.
#include <string_view>

#include "core/program.h"
#include "screens/row_snapshot.h"

namespace halverin {

// Writes a question in the prompt look at row, col and keeps the row as it then
// stands, so the waits below can put it back.
RowSnapshot PutQuestion(TextScreen& screen, int row, int col, std::string_view question);

enum class TypeAhead { Keep, Discard };

// Waits for a key whose first character lies in first..last; every other key,
// extended keys included (their first character is code 0), is ignored. With
// TypeAhead::Discard the keys typed ahead are thrown away before every wait.
Key WaitKeyInRange(Program& p, RowSnapshot& row, char first, char last, TypeAhead type_ahead);
// The same for a question that stays wiped once the status display has
// rewritten the prompt row (the filter and pitch questions).
Key WaitKeyInRange(Program& p, char first, char last, TypeAhead type_ahead);

// As the first, for a one-character key that is one of `keys`.
Key WaitKeyAmong(Program& p, RowSnapshot& row, std::string_view keys, TypeAhead type_ahead);

}  // namespace halverin
