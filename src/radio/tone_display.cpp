// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/tone_display.h"

#include "core/answer_fields.h"
#include "core/tone_table.h"
#include "radio/answer_kind.h"
#include "radio/if_fields.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kRow = 8, kIndicatorCol = 61, kFrequencyCol = 69;

// Takes the tone number where the radio reports one and writes the memory
// channel's tone indicator; tells whether a tone frequency is to be shown.
bool TakeToneNumber(TextScreen& s, RadioState& r) {
  const IfReading status = ReadIf(r.IfAnswer);
  if (r.FunctionCode == "2") {
    if (status.tone == "0") {  // the channel's tone is off
      WriteAt(s, kRow, kFrequencyCol, color::Yellow, color::Black, Blanks(7));
      return false;
    }
    if (status.empty_channel_for_tone) {  // nothing stored in the channel
      WriteAt(s, kRow, kIndicatorCol, color::Black, color::Black, Blanks(7));
      return false;
    }
    WriteAt(s, kRow, kIndicatorCol, color::LightRed, color::Black, " TONE ");
  } else {
    if (r.ModeCode != "4") return false;  // only FM carries a tone on a VFO
    r.ToneNumberText = status.tone_number;
  }
  // A memory read reports the tone stored with the channel.
  if (JustCompleted(r, r.MrAnswer)) r.ToneNumberText = Mid(r.MrAnswer, 21, 2);
  return true;
}

void ShowToneFrequency(TextScreen& s, const ToneTable& tones, int n) {
  if (n < 1 || n > kToneCount) return;
  const int tenths = tones[n];
  if (tenths == 0) return;
  WriteAt(s, kRow, kFrequencyCol, color::LightCyan, color::Black, "PL" + ToneFreqText(tenths));
}

}  // namespace

void UpdateToneDisplay(TextScreen& s, RadioState& r, const ToneTable& tones) {
  WriteAt(s, kRow, kFrequencyCol, color::Black, color::Black, Blanks(9));
  WriteAt(s, kRow, kIndicatorCol, color::Black, color::Black, Blanks(6));
  const bool shown = TakeToneNumber(s, r);
  r.ToneNumber = static_cast<int>(NumberOf(r.ToneNumberText));
  if (shown) ShowToneFrequency(s, tones, r.ToneNumber);
}

}  // namespace halverin
