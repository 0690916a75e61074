// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario harness itself: a step the program never reached (a check
// queued after the point where it ended) fails the test that queued it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/scenario.h"

namespace halverin::test {
namespace {

struct HarnessCase {
  const char* name;
  std::function<void(Scenario&)> after_quit;  // steps queued behind Q
  bool fails;
};

void QuitThen(const HarnessCase& c, bool& checked) {
  Scenario s;
  s.WithSimulatedRadio().Type("1");
  s.Then([&checked] { checked = true; });
  s.Type("Q");
  c.after_quit(s);
  EXPECT_EQ(s.Run(), 0);
}

TEST(ScenarioHarness, StepsLeftWhenTheProgramEndsFailTheTestUnlessSpare) {
  const HarnessCase cases[] = {
      {"a check", [](Scenario& s) { s.Then([] {}); }, true},
      {"a key", [](Scenario& s) { s.Type("x"); }, true},
      {"radio bytes", [](Scenario& s) { s.RadioSends("IF;"); }, true},
      {"time passing", [](Scenario& s) { s.TimePasses(); }, true},
      {"a spare key, then a check", [](Scenario& s) { s.SparePress(Key(1, 'x')).Then([] {}); },
       true},
      {"spare keys", [](Scenario& s) { s.SparePress(Key(1, 'x')).SparePress(Key(1, '\r')); },
       false},
      {"nothing", [](Scenario&) {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool checked = false;
    if (c.fails)
      EXPECT_NONFATAL_FAILURE(QuitThen(c, checked), "never reached");
    else
      QuitThen(c, checked);
    EXPECT_TRUE(checked) << "the step before Q is reached";
  }
}

}  // namespace
}  // namespace halverin::test
