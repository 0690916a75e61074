// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor is shown only while the operator types: a line, a frequency,
// the digits of a memory channel.
#include <gtest/gtest.h>

#include "support/key_script.h"
#include "support/scratch_dir.h"

namespace halverin::test {
namespace {

struct Step {
  Keys keys;
  bool shown;  // while the program waits after them
};

TEST(Cursor, ShownOnlyWhereTheOperatorTypes) {
  InScratchDir cwd;
  const std::vector<Step> steps = {
      {{}, false},    // the main display
      {{"A"}, true},  // frequency entry
      {Chars("14.2"), true},
      {{"\r"}, false},
      {{Fn(3)}, true},  // memory channel digits
      {{"0"}, true},
      {{"7"}, false},
      {{Fn(1)}, false},  // one-key questions
      {{"1"}, false},
      {{Fn(4)}, false},
      {{"2"}, false},
      {{ExtendedKey(18)}, true},  // Alt-E: the logbook's lines
      {Chars("W1AW\r"), true},
      {Chars("59\r"), true},
      {{"\r"}, false},
      {Chars("U2"), true},        // the file-name line
      {Chars("chans\r"), false},  // the accept question
      {{"y"}, false},             // the editor waits for digits
      {Chars("05"), true},        // the record's frequency
      {Chars("7.05\r"), false},   // its mode question
      {Chars("1"), false},
      {Chars("0"), true},  // its note
      {Chars("note\r"), false},
      {{"\x1b"}, false},
  };
  Scenario s;
  StartWith(s, IfAnswer(IfParts{}), {});
  for (const Step& step : steps) {
    for (const Key& key : step.keys) s.Press(key);
    s.Then([&s, &step] {
      EXPECT_EQ(s.screen.CursorVisible(), step.shown) << "after " << KeysText(step.keys);
    });
  }
  s.Run();
}

}  // namespace
}  // namespace halverin::test
