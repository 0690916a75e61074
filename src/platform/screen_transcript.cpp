/*
 * Turns the screen buffer into UTF-8 text, cutting each row's trailing blanks before its CP437
 * characters are converted, and ends after the last row with text.
 */
#include "platform/screen_transcript.h"

#include "platform/cp437.h"

namespace halverin {
namespace {

std::string RowText(const TextScreen& screen, int row) {
  std::string text = screen.Text(row, 1, kScreenCols);
  // The length 2 keeps the NUL in the set; without it the string would stop at the space.
  const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
  text.erase(end == std::string::npos ? 0 : end + 1);
  std::string utf8;
  for (char c : text) AppendUtf8(utf8, Cp437ToUnicode(static_cast<unsigned char>(c)));
  return utf8;
}

}  // namespace

std::string ScreenTranscript(const TextScreen& screen) {
  std::string out;
  std::size_t through_last_text = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string text = RowText(screen, row);
    out += text + '\n';
    if (!text.empty()) through_last_text = out.size();
  }
  out.resize(through_last_text);
  return out;
}

}  // namespace halverin
