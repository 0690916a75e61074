// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/main_frame.h"

#include "core/tune_steps.h"
#include "screens/legend_pages.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kPanelRows = 11;
constexpr char kCornerDot = '\xF9';

void PaintPanel(TextScreen& s, const std::string& blank_line) {
  s.Locate(1, 1);
  SetLook(s, look::Panel);
  for (int row = 1; row <= kPanelRows; ++row) {
    s.Print(blank_line);
    s.NewLine();
  }
}

void PaintDisplayWindow(TextScreen& s) {
  for (int row = 2; row <= 8; ++row) WriteAt(s, row, 4, color::Black, color::Black, Blanks(74));
}

void DrawCornerDots(TextScreen& s) {
  for (int row : {1, kPanelRows})
    for (int col : {2, 79})
      WriteAt(s, row, col, color::Black, color::Grey, std::string(1, kCornerDot));
}

// The program knows its own step for certain, so a redraw shows the one in
// force rather than the start-up text the Up key would then belie.
void DrawStepBox(TextScreen& s, long tune_step) {
  WriteAt(s, 6, 26, color::LightCyan, color::Black, "[");
  WriteOn(s, color::Grey, color::Black, kTuneSteps[TuneStepIndex(tune_step)].text);
  WriteAt(s, 6, 34, color::LightCyan, color::Black, "]");
  WriteAt(s, 7, 27, color::White, color::Black, "  inc  ");
}

void DrawTitleBar(TextScreen& s, const std::string& blank_line) {
  WriteAt(s, kTitleRow, 1, look::TitleBar, blank_line);
  WriteAt(s, kTitleRow, 28, look::TitleBar, "HALVERIN");
}

// Three black keys of four cells, set apart by single grey cells.
void DrawPanelKeys(TextScreen& s, int col) {
  s.Locate(10, col);
  for (int key = 0; key < 3; ++key) {
    if (key > 0) WriteOn(s, color::Grey, color::Grey, " ");
    WriteOn(s, color::Black, color::Black, Blanks(4));
  }
}

}  // namespace

void DrawPanelLegend(TextScreen& s) { WriteAt(s, 10, 26, look::Panel, kPanelLegend); }

// Nothing in here reads the port, so no answer can be drawn between the
// pieces that continue where the previous write left the cursor.
void DrawMainFrame(TextScreen& s, long tune_step) {
  const std::string& blank_line = BlankLine;
  PaintPanel(s, blank_line);
  PaintDisplayWindow(s);
  DrawCornerDots(s);
  DrawStepBox(s, tune_step);
  DrawPanelLegend(s);
  DrawTitleBar(s, blank_line);
  DrawPanelKeys(s, 4);
  DrawPanelKeys(s, 64);
  WriteAt(s, kPromptRow, 1, color::Black, color::Cyan, blank_line);
}

void ClearPromptLine(TextScreen& s) {
  s.Locate(kPromptRow, 1);
  SetLook(s, look::PromptRow);
  s.Print(BlankLine);
}

void RedrawMainScreen(TextScreen& s, long tune_step) {
  s.Color(color::Black, color::Black);
  s.Cls();
  s.Locate(1, 1);
  DrawMainFrame(s, tune_step);
  DrawLegendPage1(s);
}

}  // namespace halverin
