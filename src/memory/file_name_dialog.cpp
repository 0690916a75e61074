// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/file_name_dialog.h"

#include <string>
#include <string_view>

#include "input/key_wait.h"
#include "input/line_entry.h"
#include "memory/channel_grid.h"
#include "memory/database_screen.h"
#include "memory/memory_file_name.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr std::string_view kTitle = " DATABASE FILE:               ";
constexpr std::string_view kNamePrompt = " FILENAME  ( .str extension will be appended ) ";
constexpr std::string_view kAcceptQuestion =
    " ACCEPT FILENAME    Y/N ?                                    PRESS ESC TO ABORT ";
constexpr int kNameCol = 17;
// Eight typed characters and ".str".
constexpr std::size_t kLongestName = 12;

void DrawTitleBar(TextScreen& s) {
  SetLook(s, look::Cleared);
  s.Cls();
  WriteAt(s, 1, 1, look::TitleBar, BlankLine);
  WriteAt(s, 1, 1, look::TitleBar, kTitle);
}

// A name asked again writes over the one before: a shorter one must not
// leave the end of the longer one standing behind it.
void ShowName(TextScreen& s, std::string name) {
  if (name.size() < kLongestName) name.resize(kLongestName, ' ');
  WriteAt(s, 1, kNameCol, look::TitleBar, name);
}

// Only row 2 is cleared: what an earlier answer left below it (a long line,
// "Redo from start") stays until the grid is drawn over it.
std::string TypedName(Program& p) {
  for (;;) {
    ClearUtilitiesPromptRow(p.io.screen);
    Beeps(p.io.beeper, 2);
    const std::string typed = LineEntryQuestion(p, kNamePrompt);
    if (!MemoryFileNameRefused(typed)) return MemoryFileName(typed);
  }
}

enum class Answer { AskAgain, Abandon, Accept };

Answer AcceptQuestion(Program& p) {
  AskOnPromptRow(p.io.screen, p.io.beeper, kAcceptQuestion);
  const Key key = WaitKey(p);
  if (key == "n" || key == "N") return Answer::AskAgain;
  if (key == "\x1b") return Answer::Abandon;
  return Answer::Accept;
}

void Accept(TextScreen& s, DatabaseState& database, const std::string& name) {
  database.file_name = name;
  DrawChannelGrid(s);
  ClearUtilitiesPromptRow(s);
}

}  // namespace

void AskFileName(Program& p) {
  DrawTitleBar(p.io.screen);
  for (;;) {
    const std::string name = TypedName(p);
    ShowName(p.io.screen, name);
    switch (AcceptQuestion(p)) {
      case Answer::AskAgain: continue;
      case Answer::Abandon: p.state.database.FileNameAbandoned = true; return;
      case Answer::Accept: Accept(p.io.screen, p.state.database, name); return;
    }
  }
}

}  // namespace halverin
