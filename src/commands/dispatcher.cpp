#include "commands/dispatcher.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/filter_dialog.h"
#include "commands/memory_channel_dialog.h"
#include "commands/meter_select.h"
#include "commands/mode_dialog.h"
#include "commands/pitch_dialog.h"
#include "commands/source_dialog.h"
#include "commands/toggle_command.h"
#include "commands/tone_step.h"
#include "commands/show_date_time.h"
#include "commands/transmit_receive.h"
#include "input/key_wait.h"
#include "logbook/append_to_logbook.h"
#include "logbook/logbook_display.h"
#include "logbook/logbook_entry.h"
#include "logbook/session_log.h"
#include "memory/database_menu.h"
#include "memory/store_to_memory.h"
#include "frame/reset_and_quit.h"
#include "frame/shell_to_dos.h"
#include "screens/legend_pages.h"
#include "screens/main_frame.h"
#include "tuning/copy_vfo.h"
#include "tuning/frequency_entry.h"
#include "tuning/tuning_steps.h"

namespace halverin {
namespace {

void EnterVfoA(Program& p) { EnterFrequency(p, "FA"); }
void EnterVfoB(Program& p) { EnterFrequency(p, "FB"); }

void ToneUp(Program& p) {
  p.state.commands.ToneDirection = 'T';
  ToneStep(p);
}

void ToneDown(Program& p) {
  p.state.commands.ToneDirection = 't';
  ToneStep(p);
}

using Action = void (*)(Program&);

struct KeyRow {
  int scan;                                 // an extended key's scan code, or 0
  std::string_view keys;                    // else: the one-character keys it takes
  std::optional<std::string_view> pending;  // nothing: `PendingCommand` stays
  Action action;                            // nullptr: none
  bool returns;                             // sent as set, no "IF;" behind it
};

constexpr std::nullopt_t kSame = std::nullopt;

constexpr KeyRow Scan(int code, std::optional<std::string_view> pending, Action action,
                      bool returns = false) {
  return {code, {}, pending, action, returns};
}

constexpr KeyRow Char(std::string_view keys, std::optional<std::string_view> pending,
                      Action action, bool returns = false) {
  return {0, keys, pending, action, returns};
}

// Tested top to bottom, every row: no text an action leaves matches a later
// row, so one key runs at most one action.
constexpr std::array kKeyTable{
    Scan(scan::F1, "fr", SourceDialog),
    Scan(scan::F2, "ft", SourceDialog),
    Scan(scan::F3, kSame, MemoryChannelDialog),
    Scan(scan::F4, kSame, ModeDialog),
    Scan(scan::F5, "rt", ToggleCommand),
    Scan(scan::F6, "rd;", nullptr, true),
    Scan(scan::F7, "ru;", nullptr, true),
    Scan(scan::F8, "rc;", nullptr, true),
    Scan(scan::F9, "sc", ToggleCommand),
    Scan(scan::F10, kSame, TransmitReceiveSwitch),
    Char("=", kSame, CopyVfo),
    Char("Aa", "FA", EnterVfoA),
    Char("Bb", "FB", EnterVfoB),
    Char("Cc", kSame, StoreToMemory),
    Char("Dd", kSame, DatabaseMenu),
    Char("Ff", kSame, FilterDialog),
    Char("Ii", "mx", ToggleCommand),
    Char("Ll", "lk", ToggleCommand),
    Char("Mm", "sm;", nullptr, true),
    Char("Pp", "", PitchDialog),
    Char("Qq", kSame, QuitProgram),
    Char("Ss", "rm", MeterSelect),
    Char("Rr", "", MeterReadRequest),
    Char("T", "tn", ToneUp),
    Char("t", "tn", ToneDown),
    Char("Uu", "", DatabaseMenu),
    Char("Vv", "vr;", nullptr, true),
    Char("Ww", "fs", ToggleCommand),  // the radio's fine-tuning switch
    Char("Xx", "xt", ToggleCommand),
    Char("Zz", "id;", nullptr),
    Char("!", kSame, ResetProgram),
    Scan(scan::Up, "up;", TuneUpDown),
    Scan(scan::Down, "dn;", TuneUpDown),
    Scan(scan::Left, kSame, StepDown),
    Scan(scan::Right, kSame, StepUp),
    Scan(scan::PgDn, kSame, [](Program& p) { DrawLegendPage2(p.io.screen); }),
    Scan(scan::PgUp, kSame, [](Program& p) { DrawLegendPage1(p.io.screen); }),
    Scan(scan::AltT, kSame, ShowDateTime),
    Scan(scan::AltS, kSame, ShellToDos),
    Scan(scan::AltE, kSame, LogbookEntry),
    Scan(scan::AltV, kSame, ShowSessionLog),
    Scan(scan::AltA, kSame, AppendToLogbook),
    Scan(scan::AltD, kSame, ShowLogbook),
};

// Scan-code rows take only extended keys: ";" is not F1.
bool Matches(const KeyRow& row, const std::string& pending, int scan_code) {
  if (row.scan != 0) return scan_code == row.scan;
  return pending.size() == 1 && row.keys.find(pending[0]) != std::string_view::npos;
}

}  // namespace

void DispatchKey(Program& p) {
  std::string& pending = p.state.frame.PendingCommand;
  DiscardTypeAhead(p);
  // A recovery that abandons the wait sends what is pending: nothing.
  pending.clear();
  pending = WaitKey(p);
  const int scan_code = ScanCodeOf(pending);
  for (const KeyRow& row : kKeyTable) {
    if (!Matches(row, pending, scan_code)) continue;
    if (row.pending) pending = *row.pending;
    if (row.action) row.action(p);
    if (row.returns) return;
  }
  pending += "IF;";
}

}  // namespace halverin
