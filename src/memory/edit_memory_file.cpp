// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/edit_memory_file.h"

#include "memory/file_name_dialog.h"
#include "memory/load_memory_file.h"
#include "memory/record_editor.h"

namespace halverin {

// Runs the record editor after a file name is accepted or a load succeeds, and otherwise returns
// without it.
void CreateMemoryFile(Program& p) {
  AskFileName(p);
  // AskFileName sets this flag but does not clear it, so it must be false beforehand.
  if (p.state.database.FileNameAbandoned) return;
  RecordEditor(p, kCreatePrompt);
}

void ModifyMemoryFile(Program& p) {
  if (!LoadMemoryFile(p)) return;
  RecordEditor(p, kModifyPrompt, p.state.database.records_past_file);
}

}  // namespace halverin
