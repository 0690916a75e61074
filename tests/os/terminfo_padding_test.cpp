// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/terminfo_padding.h"

#include <gtest/gtest.h>

#include <string>

namespace halverin {
namespace {

TEST(TerminfoPadding, DelaysAreLeftOutAndEverythingElseStays) {
  struct Case {
    const char* capability;
    const char* written;
  } cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},               // vt100 clear
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},                    // vt100 sgr0
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},  // cup
      {"$<5*>a$<2/>b$<1.5*/>c", "abc"},                    // per line, mandatory, a fraction
      {"\x1b[1;3r$<1.>x", "\x1b[1;3rx"},
      {"no delay", "no delay"},
      {"", ""},
      // Not a delay: kept as it stands.
      {"$<>", "$<>"},
      {"$<x>", "$<x>"},
      {"$<5", "$<5"},
      {"$<.>", "$<.>"},
      {"$5>", "$5>"},
      {"$$<3>", "$"},
      {"a$<3>$<4>b", "ab"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithoutPadding(c.capability), c.written) << "capability: " << c.capability;
}

}  // namespace
}  // namespace halverin
