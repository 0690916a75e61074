// SPDX-License-Identifier: GPL-3.0-or-later
// halverin --read-memories against the simulator on its paced line: a
// channel list written into the radio first, then read back into a memory
// file and compared field by field.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/memory_table.h"
#include "e2e/terminal_session.h"
#include "memory/memory_file.h"
#include "memory/memory_write_command.h"

namespace halverin::e2e {
namespace {

namespace fs = std::filesystem;

MemoryRecord Channel(const char* split, int number, const char* hertz, const char* mode,
                     const char* lockout, const char* tone_on, const char* tone) {
  const std::string nn = (number < 10 ? "0" : "") + std::to_string(number);
  return {split, "", nn, hertz, mode, lockout, tone_on, tone, "", ""};
}

// Every mode, both flags, tones at both ends, the edges of the range, and
// channels left empty between them.
MemoryTable ChannelList() {
  MemoryTable table;
  table[0] = Channel("0", 0, "00000030000", "1", "0", "0", "01");
  table[5] = Channel("0", 5, "00014025000", "3", "0", "0", "01");
  table[17] = Channel("1", 17, "00007050000", "6", "1", "0", "08");
  table[42] = Channel("0", 42, "00029620000", "4", "0", "1", "38");
  table[43] = Channel("0", 43, "00003700000", "1", "1", "1", "12");
  table[64] = Channel("0", 64, "00001885000", "5", "0", "0", "20");
  table[98] = Channel("0", 98, "00014195010", "2", "0", "0", "01");
  table[99] = Channel("0", 99, "00030000000", "4", "0", "1", "02");
  return table;
}

class ReadMemories : public testing::Test {
 protected:
  ReadMemories() {
    char name[] = "/tmp/halverin-e2e-readXXXXXX";
    dir_ = mkdtemp(name);
  }
  ~ReadMemories() override { fs::remove_all(dir_); }

  // The program's exit status; its standard error is in the file "err". A
  // run that does not end within half a minute is stopped (status 124).
  int Run(const std::string& args) {
    const std::string command = "cd '" + dir_.string() +
                                "' && timeout -s KILL 30 '" HALVERIN_BINARY "' " + args +
                                " </dev/null >out 2>err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }

  // Sends commands to the simulated radio and waits until it has taken the
  // one `last` starts.
  static void Send(const SimulatorRun& sim, const std::string& commands, const std::string& last) {
    const int fd = open(sim.device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    close(fd);
    ASSERT_TRUE(sim.WaitForLog(last));
  }

  // Writes the list into the simulated radio as the memory load does, one
  // memory-write command per channel, and waits until it has taken them.
  static void Load(const SimulatorRun& sim, const MemoryTable& table) {
    std::string commands;
    for (int slot = 0; slot < 100; ++slot)
      if (!table[slot].channel.empty()) commands += MemoryWriteCommand(table[slot]);
    Send(sim, commands, MemoryWriteCommand(table[99]).substr(0, 6));
  }

  fs::path dir_;
};

TEST_F(ReadMemories, TheRadiosChannelsComeBackFieldByField) {
  const SimulatorRun sim({"--pace"});
  const MemoryTable loaded = ChannelList();
  Load(sim, loaded);
  ASSERT_EQ(Run("--read-memories radio.str --port 2=" + sim.device()), 0) << Read("err");

  const std::string file = Read("radio.str");
  MemoryTable read;
  ASSERT_EQ(LoadMemoryRecords(file, read, {}), 100);
  for (int slot = 0; slot < 100; ++slot) {
    const MemoryRecord& want = loaded[slot];
    const MemoryRecord& got = read[slot];
    EXPECT_EQ(got.split, want.split) << slot;
    EXPECT_EQ(got.channel, want.channel) << slot;
    EXPECT_EQ(got.frequency, want.frequency) << slot;
    EXPECT_EQ(got.mode, want.mode) << slot;
    EXPECT_EQ(got.lockout, want.lockout) << slot;
    EXPECT_EQ(got.toneEncode, want.toneEncode) << slot;
    EXPECT_EQ(got.toneNumber, want.toneNumber) << slot;
    EXPECT_EQ(got.notes, "") << slot;
  }
  EXPECT_EQ(file, MemoryFileText(loaded));  // the file as the memory utilities write theirs
  const std::string err = Read("err");
  EXPECT_NE(err.find("halverin: channels read: 50 of 100\n"), std::string::npos) << err;
  EXPECT_NE(err.find("halverin: radio.str: channels read: 100, in use: 8, empty: 92, notes kept "
                     "from the file replaced: 0\n"),
            std::string::npos)
      << err;
}

// --trace holds the read-out's questions and the radio's answers.
TEST_F(ReadMemories, TheTraceHoldsTheQuestionsAndTheAnswers) {
  const SimulatorRun sim;
  Load(sim, ChannelList());
  ASSERT_EQ(Run("--read-memories radio.str --trace line.trace --port 1=" + sim.device()), 0)
      << Read("err");
  std::istringstream trace(Read("line.trace"));
  int asked = 0, answered = 0;
  std::string last;
  for (std::string line; std::getline(trace, line); last = line) {
    if (line.size() > 15 && line.substr(12, 3) == " > ") asked += line.find("mr") != line.npos;
    if (line.size() > 15 && line.substr(12, 3) == " < ") answered += line.find("MR") != line.npos;
  }
  EXPECT_GE(asked, 1) << Read("line.trace");
  EXPECT_GE(answered, 8) << Read("line.trace");  // the channels in use at least
  EXPECT_EQ(last.substr(std::min<std::size_t>(13, last.size())), "# closed " + sim.device());
}

TEST_F(ReadMemories, AFileThatExistsIsReplacedOnlyWithForce) {
  const SimulatorRun sim;
  const MemoryTable loaded = ChannelList();
  Load(sim, loaded);
  Write("mine.str", "keep me");
  EXPECT_EQ(Run("--read-memories mine.str --port 1=" + sim.device()), 1);
  EXPECT_EQ(Read("err"), "halverin: mine.str exists; give --force to replace it\n");
  EXPECT_EQ(Read("mine.str"), "keep me");
  EXPECT_EQ(Run("--read-memories mine.str --force --port 1=" + sim.device()), 0) << Read("err");
  EXPECT_EQ(Read("mine.str"), MemoryFileText(loaded));
}

// The radio holds no notes: a file replaced keeps those of the channels the
// radio still holds at the same frequency, and tells the others; a note not
// kept is something the run did not carry, as in the other conversions.
TEST_F(ReadMemories, AReplacedFileKeepsTheNotesOfTheChannelsStillThere) {
  const SimulatorRun sim;
  MemoryTable loaded = ChannelList();
  Load(sim, loaded);
  MemoryTable old = loaded;
  old[5].notes = "DX window";
  old[17].notes = "net";
  old[17].frequency = "00007055000";  // moved at the front panel since
  old[20] = Channel("0", 20, "00014100000", "2", "0", "0", "01");
  old[20].notes = "cleared since";
  Write("mine.str", MemoryFileText(old));
  EXPECT_EQ(Run("--read-memories mine.str --force --port 1=" + sim.device()), 1) << Read("err");
  loaded[5].notes = "DX window";
  EXPECT_EQ(Read("mine.str"), MemoryFileText(loaded));
  const std::string err = Read("err");
  EXPECT_NE(err.find("mine.str:18: note \"net\" not kept: the radio's channel holds another "
                     "frequency\n"),
            std::string::npos)
      << err;
  EXPECT_NE(
      err.find("mine.str:21: note \"cleared since\" not kept: the radio's channel is empty\n"),
      std::string::npos)
      << err;
  EXPECT_NE(err.find("notes kept from the file replaced: 1\n"), std::string::npos) << err;
}

TEST_F(ReadMemories, EveryNoteKeptIsAWholeRun) {
  const SimulatorRun sim;
  MemoryTable loaded = ChannelList();
  Load(sim, loaded);
  loaded[5].notes = "DX window";
  loaded[99].notes = "top";
  Write("mine.str", MemoryFileText(loaded));
  EXPECT_EQ(Run("--read-memories mine.str --force --port 1=" + sim.device()), 0) << Read("err");
  EXPECT_EQ(Read("mine.str"), MemoryFileText(loaded));
  EXPECT_NE(Read("err").find("notes kept from the file replaced: 2\n"), std::string::npos)
      << Read("err");
}

// A radio that takes no notice of the memory read while its automatic
// information reports the operator's dial five times a second: the reports
// never let a wait for the answer run out, so the bound is on the whole
// wait. Channel 00 is asked twice, a second each time, and named.
TEST_F(ReadMemories, ReportsThatKeepComingDoNotHoldTheReadOpen) {
  const SimulatorRun sim({"--no-memory-read", "--operator", "0.2"});
  Send(sim, "AI1;", "AI1");
  EXPECT_EQ(Run("--read-memories deaf.str --port 1=" + sim.device()), 1) << Read("err");
  EXPECT_NE(Read("err").find("gave no usable answer to the read of channel 00: no answer within "
                             "1000 ms; deaf.str was not written"),
            std::string::npos)
      << Read("err");
  EXPECT_FALSE(Exists("deaf.str"));
  // The radio was asked twice, and nothing after.
  const std::string log = sim.Log();
  std::size_t asked = 0;
  for (std::size_t at = log.find("mr0 00"); at != std::string::npos;
       at = log.find("mr0 00", at + 1))
    ++asked;
  EXPECT_EQ(asked, 2u) << log;
  EXPECT_EQ(log.find("mr0 01"), std::string::npos) << log;
}

// A radio switched off: the line is there, nothing answers.
TEST_F(ReadMemories, ARadioThatDoesNotAnswerNamesTheChannelAndWritesNothing) {
  int controller = -1, device = -1;
  char path[256] = {};
  ASSERT_EQ(openpty(&controller, &device, path, nullptr, nullptr), 0);
  EXPECT_EQ(Run(std::string("--read-memories off.str --port 3=") + path), 1);
  const std::string err = Read("err");
  EXPECT_NE(err.find("gave no usable answer to the read of channel 00: no answer within 1000 ms; "
                     "off.str was not written"),
            std::string::npos)
      << err;
  EXPECT_FALSE(Exists("off.str"));
  close(device);
  close(controller);
}

TEST_F(ReadMemories, ThePortThatCannotBeOpenedIsTold) {
  EXPECT_EQ(Run("--read-memories x.str --port 1=/nonexistent/tty"), 1);
  EXPECT_NE(Read("err").find("/nonexistent/tty"), std::string::npos) << Read("err");
  EXPECT_FALSE(Exists("x.str"));
}

}  // namespace
}  // namespace halverin::e2e
