// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/client_count.h"

#include <string>
#include <string_view>

#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kCountCol = 76;  // "NET n" ends in the last column
constexpr std::string_view kSilence = "NO RADIO";
constexpr int kSilenceLen = static_cast<int>(kSilence.size());

bool TitleBarShown(const TextScreen& s) {
  return s.Text(kTitleRow, 28, 8) == "HALVERIN" && s.At(kTitleRow, 1).bg == look::TitleBar.bg &&
         s.At(kTitleRow, 80).bg == look::TitleBar.bg;
}

constexpr int kFirstFreeCol = 37;  // right of "HALVERIN" and a blank

// Writes text at col of the title bar unless it is there already; whether
// it wrote.
bool ShowAtBarEnd(TextScreen& s, int col, const std::string& text) {
  if (!TitleBarShown(s) || s.Text(kTitleRow, col, static_cast<int>(text.size())) == text)
    return false;
  const int row = s.CursorRow(), cursor_col = s.CursorCol(), fg = s.Fg(), bg = s.Bg();
  WriteAt(s, kTitleRow, col, look::TitleBar, text);
  s.Locate(row, cursor_col);
  s.Color(fg, bg);
  return true;
}

void NameOnPromptRow(TextScreen& s, std::string_view device) {
  const int row = s.CursorRow(), cursor_col = s.CursorCol(), fg = s.Fg(), bg = s.Bg();
  const std::string text = " NO RADIO: nothing answers on " + std::string(device);
  WriteAt(s, kPromptRow, 1, look::Prompt, text.substr(0, kScreenCols));
  s.Locate(row, cursor_col);
  s.Color(fg, bg);
}

}  // namespace

void ShowClientCount(TextScreen& s, int clients) {
  // At most 8 clients: one digit.
  ShowAtBarEnd(s, kCountCol, "NET " + std::to_string(clients % 10));
}

void ShowRadioSilence(TextScreen& s, const RadioSilence& silence, bool& device_named) {
  int col = silence.beside_count ? kCountCol - 1 - kSilenceLen : kScreenCols + 1 - kSilenceLen;
  std::string text(kSilence);
  const int device_len = static_cast<int>(silence.device.size());
  const bool beside = device_len > 0 && col - 1 - device_len >= kFirstFreeCol;
  if (beside) {
    text = std::string(silence.device) + " " + text;
    col -= device_len + 1;
  }
  const int len = static_cast<int>(text.size());
  if (!ShowAtBarEnd(s, col, silence.silent ? text : Blanks(len)) || !silence.silent) return;
  // Over a dialog's question or the memory note it would be in the way.
  if (beside || device_len == 0 || device_named ||
      s.Text(kPromptRow, 1, kScreenCols) != Blanks(kScreenCols))
    return;
  device_named = true;
  NameOnPromptRow(s, silence.device);
}

}  // namespace halverin
