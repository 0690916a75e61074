// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/dispatcher.h"

namespace halverin {
namespace {

// Every one-character key and every extended key, against the keys whose
// first step is a question or the screen alone: the source and memory-channel
// dialogs, the mode, the frequency entries, store, the utilities, filter,
// pitch, quit, reset, the logbook entry, the tuning step and the legend pages.
TEST(OpensAtOnce, TakesExactlyTheKeysThatAskOrOnlyDraw) {
  std::set<Key> at_once;
  for (const char c : std::string("AaBbCcDdFfPpQqUu!")) at_once.insert(Key(1, c));
  for (const int code : {scan::F1, scan::F2, scan::F3, scan::F4, scan::AltE, scan::Left,
                         scan::Right, scan::PgUp, scan::PgDn})
    at_once.insert(ExtendedKey(code));
  for (int code = 0; code < 256; ++code) {
    const Key one(1, static_cast<char>(code));
    const Key extended = ExtendedKey(code);
    EXPECT_EQ(OpensAtOnce(one), at_once.contains(one)) << "character " << code;
    EXPECT_EQ(OpensAtOnce(extended), at_once.contains(extended)) << "scan code " << code;
  }
  EXPECT_FALSE(OpensAtOnce(Key()));
}

}  // namespace
}  // namespace halverin
