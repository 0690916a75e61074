// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/store_to_memory.h"

#include <string>
#include <string_view>

#include "input/key_wait.h"
#include "input/prompt_row.h"
#include "memory/keyed_memory_frequency.h"
#include "memory/memory_write_command.h"
#include "platform/failure.h"
#include "radio/if_fields.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr std::string_view kZeroFrequency = "00000000000";

// What goes into one memory-write command; texts as the radio or the entry
// gave them, unchecked, so a state not yet reported gives a shorter command.
struct MemoryWrite {
  std::string split, channel, frequency_digits;
  std::string mode;
  std::string tone_flag, tone_number;
};

// The same layout as a memory file's record, never locked out.
std::string Command(const MemoryWrite& w, std::string_view frequency_field) {
  const MemoryRecord record{.split = w.split,
                            .reserved2 = {},
                            .channel = w.channel,
                            .frequency = std::string(frequency_field),
                            .mode = w.mode,
                            .lockout = std::string("0"),
                            .toneEncode = w.tone_flag,
                            .toneNumber = w.tone_number,
                            .reserved9 = {},
                            .notes = {}};
  return MemoryWriteCommand(record);
}

// Split off: a write with frequency zero goes ahead of the stored one. Only
// a reported "1" counts as on, so a split not yet reported gets both.
std::string Commands(const MemoryWrite& w) {
  const std::string stored = Command(w, "000" + w.frequency_digits + "0");
  if (w.split == "1") return stored;
  return Command(w, kZeroFrequency) + stored;
}

// The tone number is taken from answers only on an FM VFO or a memory
// channel, so on other modes it may never have been; the tone field of the
// radio's last status answer then stands in and the command keeps its length.
std::string ToneNumber(const RadioState& r) {
  if (!r.ToneNumberText.empty()) return r.ToneNumberText;
  return ReadIf(r.IfAnswer).tone_number;
}

bool IsKey(const Key& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper + ('a' - 'A'));
}

Key WaitKeyKeepingQuestion(Program& p, RowSnapshot& question) {
  const Key key = WaitKey(p, [&question] { question.Restore(); });
  question.Restore();
  return key;
}

// True for the dump path, false for the keyed one; nothing else leaves.
bool DumpChosen(Program& p) {
  for (;;) {
    RowSnapshot question = PutQuestion(p.io.screen, kPromptRow, 2,
                                       "(D)UMP ACTIVE VFO OR (K)EYED IN FREQ. TO MEMORY ?");
    const Key key = WaitKeyKeepingQuestion(p, question);
    if (IsKey(key, 'D')) return true;
    if (IsKey(key, 'K')) return false;
  }
}

// Beside the question, which stays open; the cursor goes back behind it.
void WarnSplitOff(TextScreen& s, Beeper& beeper) {
  const int col = s.CursorCol();
  Beeps(beeper, 2);
  WriteAt(s, kPromptRow, 46, look::FileMessage, " Split must be on to store tone ");
  s.Locate(kPromptRow, col);
  SetLook(s, look::Prompt);
}

// The tone goes only with split on (a reported "1"); asked until the answer
// can be stored.
std::string ToneFlag(Program& p) {
  WriteAt(p.io.screen, kPromptRow, 1, look::Prompt, BlankLine);
  RowSnapshot question =
      PutQuestion(p.io.screen, kPromptRow, 2, " Store displayed PL Tone  (Y)es  (N)o  ?");
  for (;;) {
    const Key key = WaitKeyKeepingQuestion(p, question);
    if (IsKey(key, 'N')) return "0";
    if (!IsKey(key, 'Y')) continue;
    if (p.state.radio.SplitFlag == "1") return "1";
    WarnSplitOff(p.io.screen, p.io.beeper);
    question.Keep();
  }
}

// The dump writes what the radio reported. Before its first status answer
// there is no mode to write: the radio is asked for its state instead, and
// the command is abandoned.
MemoryWrite Dump(Program& p) {
  const std::string tone_flag = ToneFlag(p);
  const RadioState& r = p.state.radio;
  if (r.ModeCode.empty())
    throw Failure(FailureKind::MissingRadioState, FailureSource::Program,
                  "no mode reported to store");
  return {r.SplitFlag, r.MemChannel, r.FreqDigits, r.ModeCode, tone_flag, ToneNumber(r)};
}

MemoryWrite Keyed(Program& p) {
  ClearPromptLine(p.io.screen);
  const KeyedMemory keyed = KeyedMemoryFrequency(p, kPromptRow);
  const RadioState& r = p.state.radio;
  return {"0", r.MemChannel, keyed.frequency_digits, std::string(1, keyed.mode),
          "0", ToneNumber(r)};
}

}  // namespace

std::string StoreToMemory(Program& p) {
  const MemoryWrite write = DumpChosen(p) ? Dump(p) : Keyed(p);
  ClearPromptLine(p.io.screen);
  return Commands(write);
}

}  // namespace halverin
