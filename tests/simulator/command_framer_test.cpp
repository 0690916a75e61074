// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/command_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halverin::sim {
namespace {

// Checks how a stream of characters is cut into commands at semicolons, whatever the size of the
// pieces it comes in. A framer keeps an unfinished command from one Feed to the next, so the order
// of calls within a test matters. This helper leaves out the too_long flag, so the tests of the
// length limit look at the frames themselves.
std::vector<std::string> Texts(const std::vector<Frame>& frames) {
  std::vector<std::string> texts;
  for (const Frame& frame : frames) texts.push_back(frame.text);
  return texts;
}

TEST(CommandFramer, CutsAtEverySemicolonAndDropsBlanksBetweenCommands) {
  CommandFramer framer;
  EXPECT_EQ(Texts(framer.Feed("FL;PT;SL; SH;IF;")),
            (std::vector<std::string>{"FL", "PT", "SL", "SH", "IF"}));
}

TEST(CommandFramer, DropsEmptyCommandsOfADoubledSemicolon) {
  CommandFramer framer;
  // The lone blank before the last semicolon is dropped as leading space, which leaves an empty
  // command and so no frame.
  EXPECT_EQ(Texts(framer.Feed("mc 42;fr2;;IF;; ;")),
            (std::vector<std::string>{"mc 42", "fr2", "IF"}));
}

TEST(CommandFramer, KeepsBlanksInsideAndAtTheEndOfACommand) {
  CommandFramer framer;
  // The blank before the semicolon belongs to the command; trimming both ends would change what
  // was sent.
  EXPECT_EQ(Texts(framer.Feed("MW0 050001402500030001 ;")),
            (std::vector<std::string>{"MW0 050001402500030001 "}));
}

TEST(CommandFramer, JoinsACommandSentInPieces) {
  CommandFramer framer;
  EXPECT_TRUE(framer.Feed("F").empty());
  EXPECT_TRUE(framer.Feed("A0001419").empty());
  // One piece both ends a command and begins another: the "I" after the semicolon is held back
  // until "F;" completes it.
  EXPECT_EQ(Texts(framer.Feed("5000;I")), (std::vector<std::string>{"FA00014195000"}));
  EXPECT_EQ(Texts(framer.Feed("F;")), (std::vector<std::string>{"IF"}));
}

TEST(CommandFramer, TheBlankAfterSlMayEndOneWriteAndStartTheNext) {
  CommandFramer framer;
  EXPECT_EQ(Texts(framer.Feed("SL; ")), (std::vector<std::string>{"SL"}));
  EXPECT_EQ(Texts(framer.Feed("SH;")), (std::vector<std::string>{"SH"}));
}

TEST(CommandFramer, GarbageWithoutSemicolonIsBoundedAndEndsAsOneOverlongFrame) {
  CommandFramer framer;
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(framer.Feed(std::string(100, 'x')).empty());
  // After 100,000 characters without a frame, the semicolon releases one, with its text cut to
  // kMaxCommand. The following IF must come out whole and unmarked, so neither the text nor the
  // flag may carry over.
  const std::vector<Frame> frames = framer.Feed(";IF;");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames[0].too_long);
  EXPECT_EQ(frames[0].text.size(), CommandFramer::kMaxCommand);
  EXPECT_FALSE(frames[1].too_long);
  EXPECT_EQ(frames[1].text, "IF");
}

TEST(CommandFramer, ACommandOfExactlyTheLimitIsNotCut) {
  CommandFramer framer;
  // The limit is inclusive: kMaxCommand characters, not counting the semicolon, still make a
  // normal frame.
  const std::string longest(CommandFramer::kMaxCommand, 'a');
  const std::vector<Frame> frames = framer.Feed(longest + ";");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_FALSE(frames[0].too_long);
  EXPECT_EQ(frames[0].text, longest);
}

}  // namespace
}  // namespace halverin::sim
