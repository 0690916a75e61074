// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/dispatcher.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/filter_dialog.h"
#include "commands/memory_channel_dialog.h"
#include "commands/meter_select.h"
#include "commands/mode_dialog.h"
#include "commands/pitch_dialog.h"
#include "commands/show_date_time.h"
#include "commands/source_dialog.h"
#include "commands/toggle_command.h"
#include "commands/tone_step.h"
#include "commands/transmit_receive.h"
#include "frame/reset_and_quit.h"
#include "frame/shell_to_dos.h"
#include "input/key_wait.h"
#include "logbook/append_to_logbook.h"
#include "logbook/ending_question.h"
#include "logbook/logbook_display.h"
#include "logbook/logbook_entry.h"
#include "logbook/session_log.h"
#include "memory/database_menu.h"
#include "memory/store_to_memory.h"
#include "radio/commands.h"
#include "screens/legend_pages.h"
#include "screens/main_frame.h"
#include "tuning/copy_vfo.h"
#include "tuning/frequency_entry.h"
#include "tuning/tuning_steps.h"

namespace halverin {
namespace {

// An action's text is what the key sends; nothing leaves the row's text.
using Reply = std::optional<std::string>;
using Action = Reply (*)(Program&, const KeyPress&);

// What a row sends unless its action gives a text; it also stands while the
// action runs, so a key the recovery abandons sends it.
struct Pending {
  // Rows read as the text they send.
  constexpr Pending(const char* sent) : text(sent) {}
  constexpr Pending(std::string_view sent) : text(sent) {}
  constexpr Pending(bool itself, std::string_view sent) : key_itself(itself), text(sent) {}
  bool key_itself = false;
  std::string_view text;
};

constexpr Pending kKeyItself{true, {}};

Reply ReceiveSource(Program& p, const KeyPress&) { return SourceDialog(p, Source::Receive); }
Reply TransmitSource(Program& p, const KeyPress&) { return SourceDialog(p, Source::Transmit); }
Reply MemoryChannel(Program& p, const KeyPress&) { return MemoryChannelDialog(p); }
Reply Mode(Program& p, const KeyPress&) { return ModeDialog(p); }
std::string Toggled(Program& p, std::string_view letters) {
  return ToggleCommand(p.io.screen, p.state.frame.ToggleState, letters);
}
Reply Rit(Program& p, const KeyPress&) { return Toggled(p, cmd::kRit); }
Reply ScanOnOff(Program& p, const KeyPress&) { return Toggled(p, cmd::kScan); }
Reply Aip(Program& p, const KeyPress&) { return Toggled(p, cmd::kAip); }
Reply Lock(Program& p, const KeyPress&) { return Toggled(p, cmd::kLock); }
// W: the radio's fine-step switch, on the same flip-flop.
Reply FineTuning(Program& p, const KeyPress&) { return Toggled(p, cmd::kFineStep); }
Reply Xit(Program& p, const KeyPress&) { return Toggled(p, cmd::kXit); }
Reply TransmitReceive(Program& p, const KeyPress&) { return TransmitReceiveSwitch(p.state.radio); }
Reply EnterVfoA(Program& p, const KeyPress&) { return EnterFrequency(p, cmd::kSetVfoA); }
Reply EnterVfoB(Program& p, const KeyPress&) { return EnterFrequency(p, cmd::kSetVfoB); }
Reply Store(Program& p, const KeyPress&) { return StoreToMemory(p); }
Reply Filter(Program& p, const KeyPress&) { return FilterDialog(p); }
Reply Pitch(Program& p, const KeyPress&) { return PitchDialog(p); }
Reply Meter(Program& p, const KeyPress&) {
  return MeterSelect(p.io.screen, p.state.commands.MeterSelection);
}
Reply MeterRead(Program&, const KeyPress&) { return MeterReadRequest(); }
Reply ToneUp(Program& p, const KeyPress&) { return ToneStep(p.state.radio.ToneNumberText, 'T'); }
Reply ToneDown(Program& p, const KeyPress&) { return ToneStep(p.state.radio.ToneNumberText, 't'); }
Reply TuneUp(Program& p, const KeyPress& k) {
  return TuneUpDown(p.state.radio, p.state.frame.TuneStep, Tune::Up, k.presses, &p.state.line);
}
Reply TuneDown(Program& p, const KeyPress& k) {
  return TuneUpDown(p.state.radio, p.state.frame.TuneStep, Tune::Down, k.presses, &p.state.line);
}
Reply CopyVfos(Program& p, const KeyPress&) { return CopyVfo(p.state.radio, p.io.beeper); }
Reply LargerStep(Program& p, const KeyPress&) {
  StepUp(p.io.screen, p.state.frame.TuneStep);
  return std::nullopt;
}
Reply SmallerStep(Program& p, const KeyPress&) {
  StepDown(p.io.screen, p.state.frame.TuneStep);
  return std::nullopt;
}

// The radio moves the offset by its own step per command: one per press.
std::string Repeated(std::string_view command, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += command;
  return text;
}
Reply OffsetDown(Program&, const KeyPress& k) { return Repeated(cmd::kOffsetDown, k.presses); }
Reply OffsetUp(Program&, const KeyPress& k) { return Repeated(cmd::kOffsetUp, k.presses); }

// Contacts not yet in the logbook are offered to it first; Esc, or an append
// that failed, leaves the program running and sends nothing of the key.
Reply Quit(Program& p, const KeyPress&) {
  if (ReadyToEnd(p, Ending::Quit)) QuitProgram(p);
  return std::string();
}
Reply Reset(Program& p, const KeyPress&) {
  if (ReadyToEnd(p, Ending::Reset)) ResetProgram(p);
  return std::string();
}

// Actions that only act: the row's text is sent.
template <void (*Act)(Program&)>
Reply RowTextAfter(Program& p, const KeyPress&) {
  Act(p);
  return std::nullopt;
}
// The same for what only draws.
template <void (*Draw)(TextScreen&)>
Reply RowTextAfter(Program& p, const KeyPress&) {
  Draw(p.io.screen);
  return std::nullopt;
}

// The date-and-time pause and the shell read no key: keys that landed in
// them are not acted on, those read before they began included (typed behind
// their key, they landed in them too).
template <void (*Act)(Program&)>
Reply KeysLandIn(Program& p, const KeyPress&) {
  Act(p);
  DiscardEveryKey(p);
  return std::nullopt;
}

// A listing that fills the screen answers only keys typed once it is there:
// those typed behind its key before it showed are thrown away.
template <void (*Act)(Program&)>
Reply FreshView(Program& p, const KeyPress&) {
  DiscardEveryKey(p);
  Act(p);
  return std::nullopt;
}

struct KeyRow {
  int scan;               // an extended key's scan code, or 0
  std::string_view keys;  // else: the one-character keys it takes
  Pending pending;
  Action action;       // nullptr: none
  bool returns;        // sent as set, no "IF;" behind it
  bool opens_at_once;  // see OpensAtOnce
};

constexpr KeyRow Scan(int code, Pending pending, Action action, bool returns = false) {
  return {code, {}, pending, action, returns, false};
}

constexpr KeyRow Char(std::string_view keys, Pending pending, Action action, bool returns = false) {
  return {0, keys, pending, action, returns, false};
}

// A row whose key is taken without waiting for the radio's report.
constexpr KeyRow AtOnce(KeyRow row) {
  row.opens_at_once = true;
  return row;
}

// Tested top to bottom, every row: no text an action leaves matches a later
// row, so one key runs at most one action.
constexpr std::array kKeyTable{
    AtOnce(Scan(scan::F1, cmd::kReceiveOn, ReceiveSource)),
    AtOnce(Scan(scan::F2, cmd::kTransmitOn, TransmitSource)),
    AtOnce(Scan(scan::F3, kKeyItself, MemoryChannel)),
    AtOnce(Scan(scan::F4, kKeyItself, Mode)),
    Scan(scan::F5, cmd::kRit, Rit),
    Scan(scan::F6, cmd::kOffsetDown, OffsetDown, true),
    Scan(scan::F7, cmd::kOffsetUp, OffsetUp, true),
    Scan(scan::F8, cmd::kOffsetClear, nullptr, true),
    Scan(scan::F9, cmd::kScan, ScanOnOff),
    Scan(scan::F10, kKeyItself, TransmitReceive),
    Char("=", kKeyItself, CopyVfos),
    AtOnce(Char("Aa", cmd::kSetVfoA, EnterVfoA)),
    AtOnce(Char("Bb", cmd::kSetVfoB, EnterVfoB)),
    AtOnce(Char("Cc", kKeyItself, Store)),
    AtOnce(Char("Dd", kKeyItself, RowTextAfter<DatabaseMenu>)),
    AtOnce(Char("Ff", kKeyItself, Filter)),
    Char("Ii", cmd::kAip, Aip),
    Char("Ll", cmd::kLock, Lock),
    Char("Mm", cmd::kSMeterRead, nullptr, true),
    AtOnce(Char("Pp", "", Pitch)),
    AtOnce(Char("Qq", kKeyItself, Quit)),
    Char("Ss", cmd::kMeterFunction, Meter),
    Char("Rr", "", MeterRead),
    Char("T", cmd::kToneNumber, ToneUp),
    Char("t", cmd::kToneNumber, ToneDown),
    AtOnce(Char("Uu", "", RowTextAfter<DatabaseMenu>)),
    Char("Vv", cmd::kVoice, nullptr, true),
    Char("Ww", cmd::kFineStep, FineTuning),
    Char("Xx", cmd::kXit, Xit),
    Char("Zz", cmd::kModelRead, nullptr),
    AtOnce(Char("!", kKeyItself, Reset)),
    Scan(scan::Up, cmd::kStepUp, TuneUp),
    Scan(scan::Down, cmd::kStepDown, TuneDown),
    AtOnce(Scan(scan::Left, kKeyItself, SmallerStep)),
    AtOnce(Scan(scan::Right, kKeyItself, LargerStep)),
    AtOnce(Scan(scan::PgDn, kKeyItself, RowTextAfter<DrawLegendPage2>)),
    AtOnce(Scan(scan::PgUp, kKeyItself, RowTextAfter<DrawLegendPage1>)),
    Scan(scan::AltT, kKeyItself, KeysLandIn<ShowDateTime>),
    Scan(scan::AltS, kKeyItself, KeysLandIn<ShellToDos>),
    AtOnce(Scan(scan::AltE, kKeyItself, RowTextAfter<LogbookEntry>)),
    Scan(scan::AltV, kKeyItself, FreshView<ShowSessionLog>),
    Scan(scan::AltA, kKeyItself, RowTextAfter<AppendToLogbook>),
    Scan(scan::AltD, kKeyItself, FreshView<ShowLogbook>),
};

// Scan-code rows take only extended keys: ";" is not F1.
bool Matches(const KeyRow& row, const std::string& pending, int scan_code) {
  if (row.scan != 0) return scan_code == row.scan;
  return pending.size() == 1 && row.keys.find(pending[0]) != std::string_view::npos;
}

}  // namespace

bool OpensAtOnce(const Key& key) {
  const int scan_code = ScanCodeOf(key);
  return std::ranges::any_of(kKeyTable, [&](const KeyRow& row) {
    return row.opens_at_once && Matches(row, key, scan_code);
  });
}

void DispatchKey(Program& p) {
  std::string& pending = p.state.frame.PendingCommand;
  // A recovery that abandons the wait sends what is pending: nothing.
  pending.clear();
  const std::optional<KeyPress> taken = TakeKeyOrSet(p, OpensAtOnce);
  // A client's set goes out as a key's command would, its "IF;" included.
  if (!taken) {
    const ClientSet set = p.shared->TakeSet();
    pending = set.commands;
    p.state.frame.pending_without_poll = !set.with_poll;
    p.state.frame.pending_for_client = true;
    p.state.frame.pending_reads_meter = set.meter_read;
    p.state.frame.pending_shows = set.shows;
    return;
  }
  const KeyPress press = *taken;
  pending = press.key;
  const int scan_code = ScanCodeOf(pending);
  for (const KeyRow& row : kKeyTable) {
    if (!Matches(row, pending, scan_code)) continue;
    pending = row.pending.key_itself ? press.key : std::string(row.pending.text);
    if (row.action) {
      if (Reply text = row.action(p, press)) pending = std::move(*text);
    }
    if (row.returns) return;
  }
  pending += cmd::kInformationRead;
}

}  // namespace halverin
