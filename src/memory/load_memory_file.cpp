// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/load_memory_file.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/continuations.h"
#include "frame/error_handling.h"
#include "input/key_wait.h"
#include "memory/channel_grid.h"
#include "memory/database_screen.h"
#include "memory/file_name_dialog.h"
#include "memory/memory_file.h"
#include "memory/memory_write_command.h"
#include "memory/utilities_file_failure.h"
#include "radio/command_link.h"
#include "radio/commands.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kFileStateCol = 58;

// Nothing when the file could not be opened and the handler let the program
// go on here (outside the utilities): then nothing may be read or sent.
std::optional<std::string> OpenForLoading(Program& p, const std::string& name) {
  p.state.error_handling = ErrorHandling::General;
  try {
    return ReadMemoryFile(name);
  } catch (const Failure& failure) {
    HandleUtilitiesFileFailure(p, failure);
  }
  return std::nullopt;
}

void ShowFileState(TextScreen& s, const std::string& file_name, std::string_view state) {
  WriteAt(s, kUtilitiesPromptRow, kFileStateCol, look::FileMessage,
          " " + file_name + std::string(state));
}

// Each record is one send of its own; a send that fails and is skipped does
// not stop the records after it. A line cut short of the command's fields
// is shown but not sent. Between two records the screen is shown and
// anything else waiting is served at once (the network clients: a whole
// file takes seconds on the line), without a pause.
void SendAndShow(Program& p, int slot, const MemoryFileRecord& record) {
  if (CarriesItsCommand(record))
    RunHandled(p, [&p, slot] { SendToRadio(p, MemoryWriteCommand(p.state.memory[slot])); });
  ShowMemoryRecord(p.io.screen, p.state.memory[slot]);
  p.io.wait.Wait(WaitFor{.timeout = std::chrono::milliseconds(0)});
}

void SendRecords(Program& p, std::string_view data) {
  const std::vector<MemoryFileRecord> records = MemoryFileRecords(data);
  p.state.database.records_past_file = RecordsPastTheFile(records);
  LoadMemoryRecords(records, p.state.memory, [&p](int slot, const MemoryFileRecord& record) {
    SendAndShow(p, slot, record);
  });
}

void WaitToResume(Program& p) {
  Beeps(p.io.beeper, 2);
  WriteAt(p.io.screen, kUtilitiesPromptRow, 1, look::FileMessage, " PRESS ANY KEY TO RESUME ");
  WaitKey(p);
}

bool LoadOnce(Program& p) {
  AskFileName(p);
  if (p.state.database.FileNameAbandoned) return false;
  const std::optional<std::string> data = OpenForLoading(p, p.state.database.file_name);
  if (!data) return false;
  ShowFileState(p.io.screen, p.state.database.file_name, " : OPENED ");
  SendRecords(p, *data);
  ShowFileState(p.io.screen, p.state.database.file_name, " : CLOSED ");
  WaitToResume(p);
  ClearUtilitiesPromptRow(p.io.screen);
  RunHandled(p, [&p] { SendToRadio(p, cmd::ReceiveOn('0')); });
  return true;
}

}  // namespace

bool LoadMemoryFile(Program& p) {
  for (;;) {
    try {
      return LoadOnce(p);
    } catch (const ContinueAtFileNameDialog&) {
    }
  }
}

}  // namespace halverin
