// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_entry.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "input/key_wait.h"
#include "input/line_entry.h"
#include "input/prompt_row.h"
#include "radio/reception.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr std::size_t kReportChars = 10, kNoteChars = 60;
constexpr std::string_view kSessionFull =
    " SESSION LOG FULL - ALT-A APPENDS IT, ! STARTS A NEW SESSION - PRESS A KEY ";

// One question on a fresh prompt row. No answer is parsed while the line is
// typed; those that waited are handled as soon as it is taken.
std::string Ask(Program& p, std::string_view prompt) {
  ClearPromptLine(p.io.screen);
  Beeps(p.io.beeper, 2);
  // A long answer runs on past the prompt row over the key legend; the rows
  // below are put back once the line has been taken.
  RowSnapshot below(p.io.screen, kPromptRow + 1, kScreenRows);
  below.Keep();
  p.io.screen.Locate(kPromptRow, 1);
  SetLook(p.io.screen, look::Prompt);
  std::string answer = LineEntryLine(p, prompt);
  below.RestoreCells();
  ReceptionCheck(p);
  return answer;
}

bool AcceptableReport(const std::string& answer) {
  return !answer.empty() && answer.find(',') == std::string::npos;
}

// Blanks alone are no call sign either: they would read back from the file
// as the end of the logbook and hide every contact after it.
bool AcceptableCallSign(const std::string& answer) {
  return AcceptableReport(answer) && answer.find_first_not_of(' ') != std::string::npos;
}

std::string AskUntilAcceptable(Program& p, std::string_view prompt, std::size_t keep,
                               bool (*acceptable)(const std::string&)) {
  for (;;) {
    std::string answer = Ask(p, prompt).substr(0, keep);
    if (acceptable(answer)) return answer;
    Beeps(p.io.beeper, 3);
  }
}

std::string NoteOf(std::string typed) {
  typed.resize(std::min(typed.size(), kNoteChars));
  std::replace(typed.begin(), typed.end(), ',', ' ');
  return typed;
}

// CW-R and FSK-R are CW and FSK on the other sideband. TUNE, or no answer
// yet, tells no mode of the contact: better an empty field than a guess.
std::string ModeNameOf(const std::string& mode_code) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"1", "LSB"}, {"2", "USB"}, {"3", "CW"}, {"4", "FM"},
      {"5", "AM"},  {"6", "FSK"}, {"7", "CW"}, {"9", "FSK"},
  };
  for (const auto& [code, name] : kNames)
    if (mode_code == code) return std::string(name);
  return {};
}

// The last slot stays empty as the end mark; more contacts wait until the
// session has been appended and a reset has emptied the table.
void RefuseFullSession(Program& p) {
  ClearPromptLine(p.io.screen);
  WriteAt(p.io.screen, kPromptRow, 1, look::Prompt, kSessionFull);
  Beeps(p.io.beeper, 3);
  RowSnapshot row(p.io.screen, kPromptRow);
  row.Keep();
  DiscardAndWaitKey(p, [&row] { row.Restore(); });
  ClearPromptLine(p.io.screen);
}

}  // namespace

void LogbookEntry(Program& p) {
  LogbookState& log = p.state.logbook;
  if (log.SessionCount >= kMaxContacts) {
    RefuseFullSession(p);
    return;
  }
  // Kept aside until complete, so an entry that a recovery abandons leaves
  // no half contact in the table.
  LogRecord contact;
  contact.callSign =
      AskUntilAcceptable(p, " ENTER CALLSIGN : ", std::string::npos, AcceptableCallSign);
  contact.rst = AskUntilAcceptable(p, " Signal Report (RST): ", kReportChars, AcceptableReport);
  contact.notes = NoteOf(Ask(p, " NOTES (60 chars max): "));
  const RadioState& radio = p.state.radio;
  contact.modeName = ModeNameOf(radio.ModeCode);
  contact.freqText = radio.FreqText;
  contact.date = p.io.clock.Date();
  contact.time = p.io.clock.Time();
  log.SessionTable[log.SessionCount] = std::move(contact);
  ++log.SessionCount;
  ClearPromptLine(p.io.screen);
}

}  // namespace halverin
