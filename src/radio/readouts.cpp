// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/readouts.h"

#include <cstdlib>
#include <string>

#include "core/answer_fields.h"
#include "radio/answer_kind.h"
#include "radio/command_link.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr char kBlock = '\xFE';
// From this reading on the S-meter bar is red, like the right of its scale.
constexpr int kSMeterRedFrom = 15;
// The high edge code of the passband centre.
constexpr int kPassbandCentre = 22;
// The cells each bar may fill: what the next update (or the meter's own
// wipe) clears again, and on the low side no further than the centre mark.
constexpr int kSMeterCells = 15, kHighSideCells = 12, kLowSideCells = 11, kMeterCells = 15;

void DrawSMeterScale(TextScreen& s) {
  WriteAt(s, 3, 5, color::White, color::Black, "s\xC4\xC2\xC4\xC2\xC4\xC2\xC4\xC4");
  WriteOn(s, color::LightRed, color::Black, "\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xBF");
  WriteOn(s, color::White, color::Black, "  8.83   455");
  WriteAt(s, 4, 7, color::Black, color::Black, Blanks(15));
  WriteAt(s, 5, 6, color::White, color::Black,
          "\xC0\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC1\xC4 w");
}

void DrawSMeterBar(TextScreen& s, long reading) {
  WriteAt(s, 4, 7, color::Black, color::Black, Blanks(16));
  s.Locate(4, 7);
  const int blocks = BarLength(reading, kSMeterCells);
  for (int block = 0; block < blocks; ++block) {
    const int unit = 2 * block + 1;  // the odd number this block stands for
    WriteOn(s, unit >= kSMeterRedFrom ? color::LightRed : color::White, color::Black,
            std::string(1, kBlock));
  }
}

struct MeterBar {
  int row, wipe_col, bar_col;
};

// Where the bar of each meter kind stands under (or over) its scale.
const MeterBar* BarOfKind(const std::string& kind) {
  static constexpr MeterBar kSwr{6, 9, 10}, kComp{6, 11, 11}, kAlc{7, 5, 6};
  if (kind == "1") return &kSwr;
  if (kind == "2") return &kComp;
  if (kind == "3") return &kAlc;
  return nullptr;
}

// A fresh bar stands until the rest of the poll's answers, which wipe it,
// have come in, and no longer, so a key typed behind its command is not held
// up; at most `most` when they do not come, not at all when no poll is out.
// Nothing is parsed meanwhile. Keys are read as they are typed, so each
// keeps its place after the keys before it.
void HoldBar(Program& p, std::chrono::milliseconds most) {
  RadioState& r = p.state.radio;
  const auto deadline = p.io.clock.Now() + most;
  for (;;) {
    p.state.kept_keys.Keep(p.io.keyboard);
    const std::string_view coming = std::string_view(r.unparsed).substr(r.unparsed_taken);
    if (PollAnsweredWithin(p.state.line, coming, p.io.clock.Now())) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - p.io.clock.Now());
    if (left.count() <= 0) return;
    const Wake wake = p.io.wait.Wait(WaitFor{.keyboard = true, .serial = true, .timeout = left});
    if (wake == Wake::Timeout) return;
    if (wake == Wake::Serial && p.io.port.IsOpen()) {
      if (const std::size_t waiting = p.io.port.Waiting()) r.unparsed += p.io.port.Read(waiting);
    }
  }
}

}  // namespace

void DrawSMeter(Program& p) {
  const RadioState& r = p.state.radio;
  DrawSMeterScale(p.io.screen);
  if (!JustCompleted(r, r.SmAnswer) || p.state.poll.client_reading_answer) return;
  DrawSMeterBar(p.io.screen, NumberOf(Mid(r.SmAnswer, 5, 2)));
  HoldBar(p, kSMeterPause);
}

void DrawPassband(TextScreen& s, const RadioState& r) {
  const long hi = std::labs(NumberOf(Mid(r.ShAnswer, 3, 2)) - kPassbandCentre);
  const long lo = NumberOf(Mid(r.SlAnswer, 3, 2));
  WriteAt(s, 7, 40, color::White, color::Black, "LO-");
  WriteOn(s, color::LightRed, color::Black, "SLOPE");
  WriteOn(s, color::White, color::Black, "-HI");
  WriteAt(s, 8, 45, color::LightRed, color::Black, std::string(1, kBlock));
  WriteAt(s, 8, 46, color::Black, color::Black, Blanks(12));
  WriteAt(s, 8, 46, color::White, color::Black, std::string(BarLength(hi, kHighSideCells), kBlock));
  WriteAt(s, 8, 34, color::White, color::Black, std::string(kLowSideCells, kBlock));
  // The low edge eats the low side from the left, in black blocks.
  WriteAt(s, 8, 34, color::Black, color::Black, std::string(BarLength(lo, kLowSideCells), kBlock));
}

void DrawMeterReading(Program& p) {
  const std::string& answer = p.state.radio.AnswerBuffer;
  if (!answer.starts_with("RM") || p.state.poll.client_reading_answer) return;
  const MeterBar* bar = BarOfKind(Mid(answer, 3, 1));
  if (!bar) return;
  TextScreen& s = p.io.screen;
  // SWR and ALC start one cell into their wipe, so they have one cell less.
  const int cells = kMeterCells - (bar->bar_col - bar->wipe_col);
  WriteAt(s, bar->row, bar->wipe_col, color::Black, color::Black, Blanks(15));
  WriteAt(s, bar->row, bar->bar_col, color::White, color::Black,
          std::string(BarLength(NumberOf(Mid(answer, 4, 4)), cells), '-'));
  HoldBar(p, kMeterPause);
  WriteAt(s, bar->row, bar->wipe_col, color::Black, color::Black, Blanks(15));
}

}  // namespace halverin
