#include "screens/client_count.h"

#include <string>

#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kTitleRow = 12, kWhite = 15, kBlue = 1;
constexpr int kCountCol = 76;  // "NET n" ends in the last column

bool TitleBarShown(const TextScreen& s) {
  return s.Text(kTitleRow, 28, 8) == "HALVERIN" && s.At(kTitleRow, 1).bg == kBlue &&
         s.At(kTitleRow, 80).bg == kBlue;
}

}  // namespace

void ShowClientCount(TextScreen& s, int clients) {
  // At most 8 clients: one digit.
  const std::string text = "NET " + std::to_string(clients % 10);
  if (!TitleBarShown(s) || s.Text(kTitleRow, kCountCol, 5) == text) return;
  const int row = s.CursorRow(), col = s.CursorCol(), fg = s.Fg(), bg = s.Bg();
  WriteAt(s, kTitleRow, kCountCol, kWhite, kBlue, text);
  s.Locate(row, col);
  s.Color(fg, bg);
}

}  // namespace halverin
