// SPDX-License-Identifier: GPL-3.0-or-later
// Modify then S on memory files edited by hand: the file written back holds
// every record it was read with, or the save is refused and the file stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "memory/memory_file.h"
#include "support/screen_expect.h"
#include "utilities_scenario.h"

namespace halverin::test {
namespace {

using namespace std::string_literals;

std::string Channel(int number) {
  const std::string two = (number < 10 ? "0" : "") + std::to_string(number);
  return "0, ," + two + ",000140" + two + "000,3,0,0,01, ,note " + two + "\r\n";
}

std::string Channels(int from, int to, const std::string& after_each = "") {
  std::string lines;
  for (int n = from; n < to; ++n) lines += Channel(n) + after_each;
  return lines;
}

std::vector<std::string> ChannelsIn(const std::string& data) {
  std::vector<std::string> channels;
  for (const MemoryFileRecord& read : MemoryFileRecords(data))
    if (!read.record.channel.empty()) channels.push_back(read.record.channel);
  return channels;
}

std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> channels;
  for (int n = from; n < to; ++n) channels.push_back((n < 10 ? "0" : "") + std::to_string(n));
  return channels;
}

const std::string kModifyPrompt =
    " MODIFY MEMORY CHANNEL # (enter 2 digits  <S> to save  <ESC> to abort) ?";

// 3, the name, Y; a key after the load; then `keys` at the editor.
void Modify(Utilities& u, const Keys& keys) { u.Typed("3hand\ry").Typed("x").Keys(keys); }

TEST(ModifyMemoryFile, SWritesBackEveryRecordOfAHandEditedFile) {
  const struct {
    std::string_view what;
    std::string file;
    std::vector<std::string> channels;
  } cases[] = {
      {"a 1Ah after line 50 of 100", Channels(0, 50) + "\x1A" + Channels(50, 100),
       Numbered(0, 100)},
      {"a line of a tab after each record", Channels(0, 86, "\t\r\n"), Numbered(0, 86)},
      {"lines of blanks, tabs and NULs between", Channels(0, 40, " \t\0\r\n"s), Numbered(0, 40)},
      {"empty slots after the 100th record", Channels(0, 100) + std::string(5, ',') + "\r\n",
       Numbered(0, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what));
    Utilities u;
    u.cwd.dir.Write("hand.str", c.file);
    Modify(u, {"S"});
    EXPECT_TRUE(u.Run());
    EXPECT_TRUE(u.s.wait.script.empty());
    EXPECT_EQ(u.s.port.writes.size(),
              std::min<std::size_t>(MemoryFileRecords(c.file).size(), 101) + 1)
        << "every record sent, then fr0;";
    const std::string written = u.cwd.dir.Read("hand.str");
    EXPECT_NE(written, c.file) << "written anew";
    EXPECT_EQ(ChannelsIn(written), c.channels);
  }
}

// A file of more than 100 records with something in them: a save would
// drop those after the 100th, so S says so and does nothing; the editor goes
// on, and Esc leaves the file as it was.
TEST(ModifyMemoryFile, SIsRefusedWhenTheFileHoldsMoreRecordsThanItCanBeWrittenWith) {
  const std::string file = Channels(0, 100) + Channels(0, 3);
  Utilities u;
  u.cwd.dir.Write("hand.str", file);
  int beeps = 0;
  Modify(u, {"S"});
  u.Then([&] {
    EXPECT_TRUE(
        Shows(u.s.screen, {2, 1,
                           " NOT SAVED: 3 RECORDS AFTER THE 100TH WOULD BE LOST - PRESS ANY "
                           "KEY ",
                           15, 4}));
    beeps = u.s.beeper.beeps;
  });
  u.Typed(" ").Then([&] {
    EXPECT_TRUE(Shows(u.s.screen, {2, 1, kModifyPrompt, 15, 3})) << "any key goes back";
    EXPECT_EQ(u.s.beeper.beeps, beeps + 4) << "the prompt's beeps";
  });
  // Channel 07 edited: Enter takes the radio's frequency, then a mode, a
  // lockout and a note end the record.
  u.Typed("07\r2").Typed("0").Typed("edited\r").Keys({"s"});
  u.Then([&] {
    EXPECT_EQ(u.p.state.memory[7].notes, "edited");
    EXPECT_EQ(u.s.Text(2, 1, 12), " NOT SAVED: ") << "still refused after an edit";
  });
  u.Typed(" ").Keys({kEsc});
  EXPECT_TRUE(u.Run());
  EXPECT_TRUE(u.s.wait.script.empty());
  EXPECT_EQ(u.cwd.dir.Read("hand.str"), file) << "the file is left as it was";
  EXPECT_TRUE(OnMainScreen(u.s));
}

}  // namespace
}  // namespace halverin::test
