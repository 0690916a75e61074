// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halverin {
namespace {

// Checks the notice shown in a terminal that is too small, which SizeNoticeLines wraps to a given
// width and height. Joined puts the lines back together with blanks, so that a sentence can be
// found wherever it was broken.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += (all.empty() ? "" : " ") + line;
  return all;
}

TEST(SizeNotice, SaysWhatIsNeededWhatThereIsTheWayOutAndHowToGrow) {
  // One column short of the 80 needed, so there is room for the whole text.
  const std::vector<std::string> lines = SizeNoticeLines(79, 24);
  const std::string all = Joined(lines);
  EXPECT_NE(all.find("at least 80 x 24 characters; this one has 79 x 24."), std::string::npos)
      << all;
  EXPECT_NE(all.find("Press Q or Ctrl-C to quit."), std::string::npos) << all;
  EXPECT_NE(all.find("make the window larger"), std::string::npos) << all;
  EXPECT_NE(all.find("xterm -geometry 80x25"), std::string::npos) << all;
  // Asserted before lines[1] is read.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "") << "paragraphs apart where there is room";
}

// Whatever the size, the notice fits it, breaks only at blanks, and the way
// out comes before the advice, so a short terminal still shows it.
TEST(SizeNotice, FitsEveryTerminalAndKeepsTheWayOutNearTheTop) {
  const struct {
    int cols, rows;
    // Compared for equality, so false means the sentence must not be whole: 20 x 2 has too few
    // rows, and in 5 columns "Ctrl-C" does not fit.
    bool way_out_shown;
  } cases[] = {
      {79, 24, true}, {60, 20, true}, {40, 10, true}, {30, 6, true},
      {80, 3, true},  {20, 2, false}, {5, 30, false}, {1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    const std::vector<std::string> lines = SizeNoticeLines(c.cols, c.rows);
    EXPECT_LE(lines.size(), static_cast<std::size_t>(c.rows));
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.cols)) << line;
      // Two blanks in a row would mean that a break or a join left one too many.
      EXPECT_EQ(line.find("  "), std::string::npos) << line;
    }
    const std::string all = Joined(lines);
    EXPECT_EQ(all.find("Press Q or Ctrl-C to quit.") != std::string::npos, c.way_out_shown) << all;
    // "HALVERIN" has eight letters, so a narrower first line cannot hold it.
    if (c.cols >= 8) {
      EXPECT_EQ(lines[0].rfind("HALVERIN", 0), 0u) << lines[0];
    }
  }
}

TEST(SizeNotice, NothingForATerminalOfNoSize) {
  // One dimension of zero is enough for an empty result, whatever the other is.
  EXPECT_TRUE(SizeNoticeLines(0, 24).empty());
  EXPECT_TRUE(SizeNoticeLines(80, 0).empty());
}

}  // namespace
}  // namespace halverin
