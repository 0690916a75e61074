// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "commands/tone_step.h"
#include "support/key_script.h"

namespace halverin::test {
namespace {

struct ToneCase {
  std::string reported;  // `ToneNumberText`
  char direction;
  std::string sent;
};

// Text that gives no tone number counts as 0, so up goes to 01 and down to 38. A leading blank
// does this too: " 5" steps up to 01, not 06. Reading stops at a stray character, so "5x" is 5 and
// steps down to 04. A number past the end, 39, wraps to 01.
TEST(ToneStep, StepsFromTheReportedNumberAndWrapsBetween38And1) {
  const ToneCase cases[] = {
      {"12", 'T', "tn13;if;"}, {"12", 't', "tn11;if;"}, {"38", 'T', "tn01;if;"},
      {"01", 't', "tn38;if;"}, {"", 'T', "tn01;if;"},   {"", 't', "tn38;if;"},
      {"09", 'T', "tn10;if;"}, {"10", 't', "tn09;if;"}, {"37", 'T', "tn38;if;"},
      {"02", 't', "tn01;if;"}, {"00", 'T', "tn01;if;"}, {"00", 't', "tn38;if;"},
      {"39", 'T', "tn01;if;"}, {" 5", 'T', "tn01;if;"}, {"5x", 't', "tn04;if;"},
  };
  for (const ToneCase& c : cases)
    EXPECT_EQ(ToneStep(c.reported, c.direction), c.sent)
        << "'" << c.reported << "' " << c.direction;
}

std::string FmWithTone(const std::string& tone) {
  IfParts parts;
  parts.mode = '4';  // a VFO reports its tone in FM only
  parts.tone = tone;
  return IfAnswer(parts);
}

// The key's letter passes through as the direction, and the usual IF; follows the step's own text
// in the same send.
TEST(ToneStep, UpperCaseStepsUpLowerCaseDown) {
  struct Case {
    std::string tone;
    Key key;
    std::string sent;
  };
  const Case cases[] = {
      {"12", "T", "tn13;if;IF;"},
      {"12", "t", "tn11;if;IF;"},
      {"38", "T", "tn01;if;IF;"},
      {"01", "t", "tn38;if;IF;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandsFor(FmWithTone(c.tone), {c.key}), std::vector<std::string>{c.sent})
        << c.tone << " " << c.key;
}

// The step starts from the last reported tone and keeps no count of its own. Both presses read 20
// and send 21.
TEST(ToneStep, WithoutANewReportTwoPressesSendTheSame) {
  EXPECT_EQ(CommandsFor(FmWithTone("20"), {"T", "T"}),
            (std::vector<std::string>{"tn21;if;IF;", "tn21;if;IF;"}));
}

}  // namespace
}  // namespace halverin::test
