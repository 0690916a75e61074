// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/database_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "core/continuations.h"
#include "frame/error_handling.h"
#include "input/key_wait.h"
#include "memory/database_screen.h"
#include "memory/edit_memory_file.h"
#include "memory/load_memory_file.h"
#include "radio/reception.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kMenuCol = 28;
constexpr int kFirstChoiceRow = 18;
constexpr std::array<std::string_view, 4> kChoices{"(1) Load Memory File", "(2) Create Memory File",
                                                   "(3) Modify Memory File", "(4) Return"};

// The radio is not read and file errors resume inside the utilities from the
// menu's first step until the way back, whichever way the program leaves:
// a return, a continuation or a restart passing through.
class UtilitiesSpan {
 public:
  explicit UtilitiesSpan(ProgramState& state) : state_(state), reception_(state.radio) {
    state_.in_database_utilities = true;
  }
  ~UtilitiesSpan() { state_.in_database_utilities = false; }
  UtilitiesSpan(const UtilitiesSpan&) = delete;
  UtilitiesSpan& operator=(const UtilitiesSpan&) = delete;

 private:
  ProgramState& state_;
  const ReceptionSuspended reception_;
};

void DrawMenu(TextScreen& s) {
  ClearRowsToBlack(s, 14, 24);
  for (std::size_t i = 0; i < kChoices.size(); ++i)
    WriteAt(s, kFirstChoiceRow + static_cast<int>(i), kMenuCol, look::Plain, kChoices[i]);
  WriteAt(s, 25, 1, look::Plain, Blanks(59));
}

char MenuChoice(Program& p) {
  for (;;) {
    const Key key = WaitKey(p);
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') return key[0];
  }
}

void MenuOnce(Program& p) {
  p.state.database.FileNameAbandoned = false;
  DrawMenu(p.io.screen);
  const char choice = MenuChoice(p);
  ClearRowsToBlack(p.io.screen, kFirstChoiceRow,
                   kFirstChoiceRow + static_cast<int>(kChoices.size()) - 1);
  SetLook(p.io.screen, look::Plain);
  if (choice == '1') LoadMemoryFile(p);
  if (choice == '2') CreateMemoryFile(p);
  if (choice == '3') ModifyMemoryFile(p);
}

// A failure no action handled itself still ends on the main screen. The
// file-name dialog belongs to a load; met anywhere else, the menu comes back.
void RunMenu(Program& p) {
  for (;;) {
    try {
      RunHandled(p, [&p] { MenuOnce(p); });
      return;
    } catch (const ContinueAtDatabaseMenu&) {
    } catch (const ContinueAtFileNameDialog&) {
    }
  }
}

}  // namespace

void DatabaseMenu(Program& p) {
  {
    const UtilitiesSpan span(p.state);
    RunMenu(p);
  }
  RedrawMainScreen(p.io.screen, p.state.frame.TuneStep);
}

}  // namespace halverin
