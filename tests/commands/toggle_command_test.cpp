// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/key_script.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;

// The digit depends on the count of toggle presses, not on the key: odd presses send 1 and even
// ones 0. F5 therefore sends rt1 both times, as presses one and seven.
TEST(ToggleCommand, AllToggleKeysShareOneFlipFlopStartingAtOne) {
  const Keys keys{Fn(5), Fn(9), "i", "L", "W", "x", Fn(5)};
  EXPECT_EQ(CommandsFor("", keys),
            (Sent{"rt1;IF;", "sc0;IF;", "mx1;IF;", "lk0;IF;", "fs1;IF;", "xt0;IF;", "rt1;IF;"}));
}

TEST(ToggleCommand, OtherKeysLeaveTheFlipFlopAlone) {
  const Keys keys{"I", "Z", Fn(6), "S", Fn(4), "2", "I"};
  EXPECT_EQ(CommandsFor("", keys),
            (Sent{"mx1;IF;", "id;IF;", "rd;", "rm1;IF;", "md2;IF;", "mx0;IF;"}));
}

struct Indicator {
  int row, col;
  std::string text;
  int fg;
};

void ExpectIndicator(const Scenario& s, const Indicator& i, const std::string& when) {
  EXPECT_EQ(s.Text(i.row, i.col, static_cast<int>(i.text.size())), i.text) << when;
  // Blanks are held to the colour as well, so a cleared indicator has to be rewritten in colour 0,
  // not just lose its letters.
  for (int col = i.col; col < i.col + static_cast<int>(i.text.size()); ++col) {
    EXPECT_EQ(s.At(i.row, col).fg, i.fg) << when << " col " << col;
    EXPECT_EQ(s.At(i.row, col).bg, 0) << when << " col " << col;
  }
}

TEST(ToggleCommand, IndicatorsShowWhatWasSent) {
  struct Case {
    Key key;
    Indicator on, off;
  };
  const Case cases[] = {
      {"I", {8, 13, "AIP", 12}, {8, 13, "   ", 0}},
      {"l", {3, 52, "F.LOCK", 12}, {3, 52, "      ", 0}},
      {Fn(9), {3, 72, "SCAN", 29}, {3, 72, "    ", 0}},
  };
  for (const Case& c : cases) {
    Scenario s;
    StartWith(s, "", {c.key});
    // The lambdas hold s and c by reference, which works because s.Run() calls them within the
    // same loop pass.
    s.Then([&] { ExpectIndicator(s, c.on, "after the first press"); });
    s.Press(c.key);
    s.Then([&] { ExpectIndicator(s, c.off, "after the second press"); });
    s.Run();
    EXPECT_TRUE(s.wait.script.empty()) << "the script ran to its end";
  }
}

TEST(ToggleCommand, LThenIShowsTheLockAndBlanksTheAip) {
  Scenario s;
  StartWith(s, "", {"L", "I"});
  s.Then([&] {
    ExpectIndicator(s, {3, 52, "F.LOCK", 12}, "lock sent on");
    ExpectIndicator(s, {8, 13, "   ", 0}, "AIP sent off");
  });
  s.Run();
  EXPECT_EQ(CommandsSent(s), (Sent{"lk1;IF;", "mx0;IF;"}));
}

}  // namespace
}  // namespace halverin::test
