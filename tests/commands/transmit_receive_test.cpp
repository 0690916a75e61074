// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/key_script.h"

namespace halverin::test {
namespace {

// The flag F10 reads is counted from the start of the answer, while the
// display's copy counts from its end: they part only for answers of
// another length than 37 characters.
TEST(TransmitReceiveSwitch, ReadsTheFlagFromTheStartOfTheAnswer) {
  struct Case {
    IfParts parts;
    std::string sent;
  };
  const std::vector<Case> cases{
      {IfParts{.txrx = '0'}, "tx;IF;"},
      {IfParts{.txrx = '1'}, "rx;IF;"},
      // One character longer: position 29 now holds the channel's "1",
      // while the display, counting from the end, still reads receive.
      {IfParts{.fill14 = "000000", .channel = "01", .txrx = '0'}, "rx;IF;"},
  };
  for (const Case& c : cases) {
    Scenario s;
    StartWith(s, IfAnswer(c.parts), {Fn(10)});
    s.Run();
    EXPECT_EQ(CommandsSent(s), std::vector<std::string>{c.sent}) << IfAnswer(c.parts);
  }
}

}  // namespace
}  // namespace halverin::test
