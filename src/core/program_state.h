// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// All state of one run. A program reset replaces it with a fresh one.
// Names in UpperCamelCase are the values the program is built around, the
// ones its screens and commands are about; members kept only for the
// implementation's own bookkeeping are in snake_case.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/line_ledger.h"
#include "core/log_record.h"
#include "core/memory_table.h"
#include "core/radio_state.h"
#include "core/tone_table.h"
#include "core/typed_keys.h"
#include "platform/keyboard.h"

namespace halverin {

enum class ErrorHandling { PortDialog, General };

struct FrameValues {
  char ComPort = 0;
  std::string PendingCommand;
  // The pending text is a client's set that leaves with its own "IF;" alone.
  bool pending_without_poll = false;
  // The pending text is a client's (a set, or a meter reading it asked for):
  // the server is told which entry of the line's ledger it is.
  bool pending_for_client = false;
  bool pending_reads_meter = false;
  std::vector<ReportShows> pending_shows;
  // The last pass sent a client's set: keys kept meanwhile go next.
  bool set_went_last = false;
  // A key's command went alone while a poll was still being answered: the
  // poll behind it goes once that one is answered.
  bool poll_behind = false;
  int ToggleState = 1;
  long TuneStep = 1;
};

struct ReadoutState {
  std::string IdCode;
  std::string ModelName;
};

struct CommandState {
  std::string MeterSelection;
};

// The memory-file utilities: the name last accepted (it outlives them) and
// whether the operator left the file-name dialog with Esc.
struct DatabaseState {
  std::string file_name;
  bool FileNameAbandoned = false;
  // The records with anything in them that the last load read after the
  // 100th: a file written back would be without them.
  int records_past_file = 0;
};

// The contact listings: the operator's "A" at a page break, and whether a
// listing fills the screen, so answers from the radio draw nothing over it.
struct ListingFlags {
  bool ListAbort = false;
  bool status_held = false;
};

// The status poll and the radio's silence. What is owed on the line is the
// ledger's (`ProgramState::line`): the program takes no key while a poll is
// owed, so the radio never queues more than one poll's answers and every
// step starts from a fresh report.
struct PollState {
  // Since when the radio has owed an answer and given none; nothing while it
  // owes none. A radio that answers nothing for kSilenceBound is silent.
  std::optional<std::chrono::steady_clock::time_point> unanswered_since;
  long answers_heard = 0;     // the radio's answers so far
  bool radio_silent = false;  // no waiting until it answers
  // The radio answered again after a silence: automatic information is
  // switched on with the next send.
  bool information_on_due = false;
  bool information_asked = false;    // the recovery's "if;" is out, no "IF" answer since
  bool poll_after_recovery = false;  // the recovery's "if;" went: its pass polls again
  bool device_named = false;         // the prompt row named the silent radio's device
  // The answer just completed is a meter reading a network client asked for:
  // the display draws no bar and makes no pause for it.
  bool client_reading_answer = false;
};

struct ProgramState {
  FrameValues frame;
  ErrorHandling error_handling = ErrorHandling::PortDialog;
  bool reception_armed = false;
  // While the memory-file utilities run, file errors resume inside them.
  bool in_database_utilities = false;
  DatabaseState database;
  RadioState radio;
  ReadoutState readouts;
  ToneTable ToneFreq{};
  MemoryTable memory;
  LogbookState logbook;
  ListingFlags listing;
  CommandState commands;
  PollState poll;
  // What the program has put on the line and the answers it is owed.
  LineLedger line;
  // Keys read from the keyboard but not taken yet, each with its read:
  // every key read takes these first, in the order typed.
  TypedKeys kept_keys;
};

}  // namespace halverin
