// SPDX-License-Identifier: GPL-3.0-or-later
// The read-out of the radio's memories into a file, on the fake port with
// the simulator's model of the radio at its far end.
#include "convert/read_memories.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "memory/memory_file.h"
#include "simulator/radio_model.h"
#include "support/fakes.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using test::InScratchDir;

// Runs the read-out from the request to the finished file, and checks the status returned, the
// text told, the questions on the port and the file's records. A Rig puts a simulated radio behind
// the fake port and stores channels 5 and 99 in it directly, so these two constants are what the
// file must hold for them. The tests create their scratch directory first, since the file is named
// without a path.
const MemoryRecord kChannel5{"0", "", "05", "00014025000", "3", "0", "1", "12", "", ""};
const MemoryRecord kChannel99{"1", "", "99", "00030000000", "4", "1", "1", "38", "", ""};

struct Rig {
  Rig() {
    radio.Receive("MW0 050001402500030112 ;MW1 990003000000041138 ;");
    // The function keeps the Rig's address, so a Rig has to stay where it was built. It looks at
    // silent_from at each question, which lets a test set it after construction.
    port.far_end = [this](std::string_view question) {
      // Comparing as text works because channels have two digits: with "37", "mr0 36;" sorts
      // before "mr0 37;" and is answered, while 37 and those after it get nothing, however often
      // they are asked.
      return silent_from && std::string(question) >= "mr0 " + *silent_from + ";"
                 ? std::string()
                 : radio.Receive(question);
    };
  }
  int Read(const ReadMemoriesRequest& request) {
    // The wait does not sleep; it tells whether the fake port already holds an answer.
    const ReadoutLine line{port, [this](std::chrono::milliseconds) { return port.Waiting() > 0; }};
    std::ostringstream told;
    const int status = ReadMemoriesIntoFile(request, line, told);
    err = told.str();
    return status;
  }
  std::vector<MemoryRecord> Records(const std::string& file) const {
    std::vector<MemoryRecord> records;
    for (const MemoryFileRecord& line : MemoryFileRecords(ReadMemoryFile(file)))
      records.push_back(line.record);
    return records;
  }
  sim::RadioModel radio;
  test::FakePort port;
  std::optional<std::string> silent_from;  // the radio answers no question from this channel on
  std::string err;
};

TEST(ReadMemoriesIntoFile, EveryChannelOnThePortNamedIntoANewFile) {
  InScratchDir scratch;
  Rig rig;
  // The request gives the file, whether to replace it, the port and the device's name; a fifth
  // value, set in the next test, says the output is a terminal.
  EXPECT_EQ(rig.Read({"mine.str", false, '2', "/dev/ttyUSB0"}), 0) << rig.err;
  ASSERT_FALSE(rig.port.events.empty());
  EXPECT_EQ(rig.port.events.front(), "open 2");
  ASSERT_EQ(rig.port.writes.size(), 100u);
  EXPECT_EQ(rig.port.writes.front(), "mr0 00;");
  EXPECT_EQ(rig.port.writes.back(), "mr0 99;");
  const std::vector<MemoryRecord> records = rig.Records("mine.str");
  ASSERT_EQ(records.size(), 100u);
  // Empty channels have their record in the file too, so the index is the channel number.
  for (int channel = 0; channel < 100; ++channel) {
    const MemoryRecord expected = channel == 5    ? kChannel5
                                  : channel == 99 ? kChannel99
                                                  : MemoryRecord{};
    EXPECT_EQ(records[channel], expected) << channel;
  }
  // Away from a terminal a line every ten channels, then the outcome.
  std::string expected;
  for (int count = 10; count <= 100; count += 10)
    expected += "halverin: channels read: " + std::to_string(count) + " of 100\n";
  expected +=
      "halverin: mine.str: channels read: 100, in use: 2, empty: 98, "
      "notes kept from the file replaced: 0\n";
  EXPECT_EQ(rig.err, expected);
}

TEST(ReadMemoriesIntoFile, OnATerminalOneLineCountsUp) {
  InScratchDir scratch;
  Rig rig;
  EXPECT_EQ(rig.Read({"mine.str", false, '1', "/dev/ttyS0", true}), 0) << rig.err;
  // The carriage return puts each count over the one before; the newline comes after the last, so
  // that the outcome gets its own line.
  EXPECT_TRUE(
      rig.err.starts_with("\rhalverin: channels read: 1 of 100\rhalverin: channels read: 2 "))
      << rig.err;
  EXPECT_NE(rig.err.find("\rhalverin: channels read: 100 of 100\nhalverin: mine.str: channels"),
            std::string::npos)
      << rig.err;
}

// What stops the read-out leaves the file as it was, and says why.
TEST(ReadMemoriesIntoFile, NoFileWrittenWhenTheReadOutCannotFinish) {
  struct Case {
    const char* what;
    bool file_there;
    // Runs once the Rig is built and before the read-out, so it can replace what the constructor
    // set up.
    std::function<void(Rig&)> arrange;
    std::string told;  // the last line told
    // Whether the port was touched at all: an attempt that fails counts, as for the missing port,
    // but a file in the way must stop the run before that.
    bool opened;
  };
  const Case cases[] = {
      {"a file there, no --force", true, [](Rig&) {},
       "halverin: mine.str exists; give --force to replace it\n", false},
      {"the port does not open", false, [](Rig& rig) { rig.port.missing.insert('1'); },
       "halverin: no such port; channels read: 0, mine.str was not written\n", true},
      {"the radio falls silent", false, [](Rig& rig) { rig.silent_from = "37"; },
       "halverin: the radio on port 1 (/dev/ttyS0) gave no usable answer to the read of "
       "channel 37: no answer within 1000 ms; mine.str was not written\n",
       true},
      {"the line hangs up", false,
       [](Rig& rig) {
         // Replaces the Rig's own far end. The line drops at the question for channel 50, when
         // channels 0 to 49 have been read, hence 50 in the text.
         rig.port.far_end = [&rig](std::string_view question) {
           rig.port.hung_up = question == "mr0 50;";
           return rig.radio.Receive(question);
         };
       },
       "halverin: hang-up; channels read: 50, mine.str was not written\n", true},
  };
  for (const Case& c : cases) {
    InScratchDir scratch;
    if (c.file_there) scratch.dir.Write("mine.str", "keep me");
    Rig rig;
    c.arrange(rig);
    EXPECT_EQ(rig.Read({"mine.str", false, '1', "/dev/ttyS0"}), 1) << c.what;
    // Only the end is compared, since progress lines may come first: silence at channel 37 follows
    // the lines for 10, 20 and 30.
    EXPECT_TRUE(rig.err.ends_with(c.told)) << c.what << ": " << rig.err;
    EXPECT_EQ(!rig.port.events.empty(), c.opened) << c.what;
    // Comparing the whole directory also catches a partial or temporary file left behind.
    EXPECT_EQ(scratch.dir.Entries(),
              c.file_there ? std::vector<std::string>{"mine.str"} : std::vector<std::string>{})
        << c.what;
    if (c.file_there) {
      EXPECT_EQ(scratch.dir.Read("mine.str"), "keep me");
    }
  }
}

// --force: a note stays with its channel while the radio holds the same
// frequency there; any other is told with its line.
TEST(ReadMemoriesIntoFile, AFileReplacedKeepsTheNotesOfTheChannelsStillThere) {
  InScratchDir scratch;
  MemoryTable old{};
  old[5] = kChannel5;
  // The radio's answer carries no note, so this one can reach the new file only from the old one.
  old[5].notes = "DX window";
  old[7] = MemoryRecord{"0", "", "07", "00007050000", "1", "0", "0", "01", "", "club net"};
  WriteMemoryFile(old, "mine.str");
  Rig rig;
  // The status is 1 although the file is replaced, because the note of channel 7 was lost.
  EXPECT_EQ(rig.Read({"mine.str", true, '1', "/dev/ttyS0"}), 1) << rig.err;
  const std::vector<MemoryRecord> records = rig.Records("mine.str");
  ASSERT_EQ(records.size(), 100u);
  EXPECT_EQ(records[5].notes, "DX window");
  EXPECT_EQ(records[7], MemoryRecord{});
  EXPECT_NE(rig.err.find("mine.str:8: note \"club net\" not kept: the radio's channel is empty\n"),
            std::string::npos)
      << rig.err;
  EXPECT_TRUE(rig.err.ends_with("notes kept from the file replaced: 1\n")) << rig.err;
}

}  // namespace
}  // namespace halverin
