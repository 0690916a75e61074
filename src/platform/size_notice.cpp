// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/size_notice.h"

#include <algorithm>
#include <sstream>

#include "platform/text_screen.h"

namespace halverin {
namespace {

// Breaks each paragraph of the notice into lines by itself, filling a line until the next word
// would not fit, then joins the results and cuts them to the terminal's height. The width must be
// above zero, which SizeNoticeLines checks first.
std::vector<std::string> Wrapped(const std::string& paragraph, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream words(paragraph);
  std::string word, line;
  while (words >> word) {
    if (word.size() > width) word.resize(width);
    // The 1 is the blank before the word: at width 10 "Press Q or" just fits, and "Ctrl-C" starts
    // a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// The keys come before the advice, so even a tiny terminal shows how out.
std::vector<std::string> SizeNoticeLines(int cols, int rows) {
  // A negative size would turn into a huge one in the casts below.
  if (cols <= 0 || rows <= 0) return {};
  const std::string paragraphs[] = {
      "HALVERIN needs a terminal of at least " + std::to_string(kScreenCols) + " x " +
          std::to_string(kLeastShownRows) + " characters; this one has " + std::to_string(cols) +
          " x " + std::to_string(rows) + ".",
      "Press Q or Ctrl-C to quit.",
      "Or make the window larger: drag its corner, choose a smaller font, or start the "
      "terminal at that size (for example xterm -geometry 80x25). The program goes on by itself "
      "once it fits.",
  };
  std::vector<std::vector<std::string>> parts;
  std::size_t total = 0;
  for (const std::string& paragraph : paragraphs) {
    parts.push_back(Wrapped(paragraph, static_cast<std::size_t>(cols)));
    total += parts.back().size();
  }
  // Three paragraphs need two blank lines: seven lines of text are spaced from nine rows up.
  const bool spaced = total + parts.size() - 1 <= static_cast<std::size_t>(rows);
  std::vector<std::string> lines;
  for (const auto& part : parts) {
    if (spaced && !lines.empty()) lines.emplace_back();
    lines.insert(lines.end(), part.begin(), part.end());
  }
  // Lines are dropped from the end; without the min, a tall terminal would get empty lines added.
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(rows)));
  return lines;
}

}  // namespace halverin
