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

// Writes text at col of the title bar unless it is there already.
void ShowAtBarEnd(TextScreen& s, int col, const std::string& text) {
  if (!TitleBarShown(s) || s.Text(kTitleRow, col, static_cast<int>(text.size())) == text) return;
  const int row = s.CursorRow(), cursor_col = s.CursorCol(), fg = s.Fg(), bg = s.Bg();
  WriteAt(s, kTitleRow, col, look::TitleBar, text);
  s.Locate(row, cursor_col);
  s.Color(fg, bg);
}

}  // namespace

void ShowClientCount(TextScreen& s, int clients) {
  // At most 8 clients: one digit.
  ShowAtBarEnd(s, kCountCol, "NET " + std::to_string(clients % 10));
}

void ShowRadioSilence(TextScreen& s, bool silent, bool beside_count) {
  const int col = beside_count ? kCountCol - 1 - kSilenceLen : kScreenCols + 1 - kSilenceLen;
  ShowAtBarEnd(s, col, silent ? std::string(kSilence) : Blanks(kSilenceLen));
}

}  // namespace halverin
