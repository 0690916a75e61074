#include "screens/client_count.h"

#include <string>

#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kCountCol = 76;  // "NET n" ends in the last column

bool TitleBarShown(const TextScreen& s) {
  return s.Text(kTitleRow, 28, 8) == "HALVERIN" && s.At(kTitleRow, 1).bg == look::TitleBar.bg &&
         s.At(kTitleRow, 80).bg == look::TitleBar.bg;
}

}  // namespace

void ShowClientCount(TextScreen& s, int clients) {
  // At most 8 clients: one digit.
  const std::string text = "NET " + std::to_string(clients % 10);
  if (!TitleBarShown(s) || s.Text(kTitleRow, kCountCol, 5) == text) return;
  const int row = s.CursorRow(), col = s.CursorCol(), fg = s.Fg(), bg = s.Bg();
  WriteAt(s, kTitleRow, kCountCol, look::TitleBar, text);
  s.Locate(row, col);
  s.Color(fg, bg);
}

}  // namespace halverin
