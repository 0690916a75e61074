// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/key_script.h"

namespace halverin::test {
namespace {

// Checks the "=" key by feeding the program one IF report, typing the key and comparing the
// command sent and the beeps added. The report's function decides which VFO is written and which
// one is selected again at the end. A last test presses the key before any report has come.
struct CopyCase {
  const char* name;
  IfParts report;
  std::string sent;
  int beeps;
};

// GoogleTest finds this by argument lookup and uses it to show the case when a test fails.
void PrintTo(const CopyCase& c, std::ostream* os) {
  const IfParts& r = c.report;
  *os << "function " << r.function << " at " << r.frequency << " mode " << r.mode << " RIT "
      << r.rit << ' ' << r.offset << ", = -> " << c.sent << ", " << c.beeps << " beeps";
}

IfParts Parts(const std::string& frequency, char function, char mode, char rit = '0',
              const std::string& offset = "+0000") {
  IfParts parts;
  parts.frequency = frequency;
  parts.function = function;
  parts.mode = mode;
  parts.rit = rit;
  parts.offset = offset;
  return parts;
}

class CopyVfoKey : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyVfoKey, CopiesToTheOtherVfoAndEndsWhereItStarted) {
  const CopyCase& c = GetParam();
  Scenario s;
  StartWith(s, IfAnswer(c.report), {});
  int beeps_before = 0;
  // Read as a script step, after start-up and the report, so that only the key's own beeps are
  // counted.
  s.Then([&] { beeps_before = s.beeper.beeps; });
  s.Type("=");
  s.Run();
  EXPECT_EQ(CommandsSent(s), std::vector<std::string>{c.sent});
  EXPECT_EQ(s.beeper.beeps - beeps_before, c.beeps);
}

// With RIT on, the offset is subtracted: 14195120 less 120 gives 14195000, and 3499000 less -1000
// gives 3500000. 100 kHz is still copied, but 50 kHz is not, and that refusal makes no beep,
// unlike the one for function 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyVfoKey,
    testing::Values(
        CopyCase{"AToB", Parts("00014195000", '0', '2'), "FB00014195000;fr1;md2;fr0;IF;", 0},
        CopyCase{"BToA", Parts("00007050000", '1', '1'), "FA00007050000;fr0;md1;fr1;IF;", 0},
        CopyCase{"RitOffsetTakenOut", Parts("00014195120", '0', '3', '1', "+0120"),
                 "FB00014195000;fr1;md3;fr0;IF;", 0},
        CopyCase{"RitMinusTakenOut", Parts("00003499000", '1', '7', '1', "-1000"),
                 "FA00003500000;fr0;md7;fr1;IF;", 0},
        CopyCase{"LowestFrequency", Parts("00000100000", '0', '5'), "FB00000100000;fr1;md5;fr0;IF;",
                 0},
        CopyCase{"MemoryChannelBeepsThrice", Parts("00014195000", '2', '2'), "=IF;", 3},
        CopyCase{"NoFieldNoCommandNoBeep", Parts("00000050000", '0', '2'), "=IF;", 0}),
    [](const testing::TestParamInfo<CopyCase>& param_info) {
      // GoogleTest makes this part of the test's name, so it must be unique and hold only letters,
      // digits and underscores.
      return std::string(param_info.param.name);
    });

TEST(CopyVfo, BeforeAnyAnswerBeepsThrice) {
  Scenario s;
  StartWith(s, "", {"="});
  s.Run();
  EXPECT_EQ(CommandsSent(s), std::vector<std::string>{"=IF;"});
  // Counted from zero, so a beep during start-up would fail this as well.
  EXPECT_EQ(s.beeper.beeps, 3);
}

}  // namespace
}  // namespace halverin::test
