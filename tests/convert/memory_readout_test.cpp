// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the radio's memory channels: the answer's fields, and the
// questions and answers on a line to the simulator's model of the radio.
#include "convert/memory_readout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "simulator/radio_model.h"

namespace halverin {
namespace {

// Checks how one answer text becomes a record, then how a whole read-out of channels 0 to 99 runs
// over a line. A Rig joins the simulated radio, a ModelPort and the list of channels told as read.
// ModelPort passes a written question straight to the radio and queues the reply, as meddle leaves
// it, for Read to take. The tests fill the radio's memories by calling it directly, past the port,
// so that the count of questions holds nothing but the read-out's own.
TEST(MemoryAnswer, TheFieldsOfTheChannelAsked) {
  struct Case {
    const char* answer;
    int channel;
    // No value means the text cannot be taken as this channel's answer; an empty record means it
    // was understood and nothing is stored there.
    std::optional<MemoryRecord> record;
  };
  // The first answer splits after "MR0 " into 05, 00014025000, 3, 0, 1 and 12. The blank at the
  // end may be missing, as for channel 99. A frequency of eleven zeros gives a wholly empty
  // record, without even the channel number.
  const Case cases[] = {
      {"MR0 050001402500030112 ", 5,
       MemoryRecord{"0", "", "05", "00014025000", "3", "0", "1", "12", "", ""}},
      {"MR1 990003000000041138", 99,
       MemoryRecord{"1", "", "99", "00030000000", "4", "1", "1", "38", "", ""}},
      {"MR0 330000000000020001 ", 33, MemoryRecord{}},  // nothing stored
      {"MR0 050001402500030112 ", 6, std::nullopt},     // another channel's
      {"MR0 05000140250003011 ", 5, std::nullopt},      // a digit short
      {"MR2 050001402500030112 ", 5, std::nullopt},
      {"MR0 05000140250x030112 ", 5, std::nullopt},
      {"MR0 050001402500000112 ", 5, std::nullopt},  // mode 0
      {"MR0 050001402500032112 ", 5, std::nullopt},  // lockout 2
      {"MR0 0500014025000301x2 ", 5, std::nullopt},
      {"MW0 050001402500030112 ", 5, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecordOfMemoryAnswer(c.answer, c.channel), c.record) << c.answer;
}

// A line to the model of the radio; `meddle` may change what the radio
// sends back for each question.
class ModelPort : public SerialPort {
 public:
  using Meddle = std::function<std::string(const std::string& question, std::string answer)>;
  ModelPort(sim::RadioModel& radio, Meddle meddle) : radio_(radio), meddle_(std::move(meddle)) {}
  void Open(char) override {}
  void Close() override {}
  bool IsOpen() const override { return true; }
  std::size_t Waiting() override { return pending_.size(); }
  // Takes at most count characters; what is left stays queued in order for the next call.
  std::string Read(std::size_t count) override {
    std::string taken = pending_.substr(0, count);
    pending_.erase(0, count);
    return taken;
  }
  // The radio receives the question even when meddle throws its answer away, and the reply is
  // queued before Write returns.
  void Write(std::string_view text) override {
    questions.emplace_back(text);
    pending_ += meddle_(std::string(text), radio_.Receive(text));
  }
  void Arrive(const std::string& text) { pending_ += text; }
  std::vector<std::string> questions;

 private:
  sim::RadioModel& radio_;
  Meddle meddle_;
  std::string pending_;
};

// The port keeps a reference to the radio, so radio is declared first: it is built before the port
// and destroyed after it.
struct Rig {
  explicit Rig(ModelPort::Meddle meddle = [](const std::string&, std::string a) { return a; })
      : port(radio, std::move(meddle)) {}
  MemoryTable Read() {
    // The wait returns at once, true if anything is queued. Replies are queued within Write, so an
    // empty queue here already means silence and no test spends real time waiting.
    return ReadRadioMemories(
        {port, [this](std::chrono::milliseconds) { return port.Waiting() > 0; }},
        [this](int channel) { read.push_back(channel); });
  }
  sim::RadioModel radio;
  ModelPort port;
  std::vector<int> read;
};

TEST(ReadRadioMemories, EveryChannelOnceInOrderIntoItsSlot) {
  Rig rig;
  rig.radio.Receive("MW0 050001402500030112 ;MW1 990003000000041138 ;");
  // This report is already queued when channel 00 is asked and must not be taken for its answer.
  rig.port.Arrive("IF00014195000     +00000000002000000 ;");  // said before the first question
  const MemoryTable table = rig.Read();
  ASSERT_EQ(rig.port.questions.size(), 100u);
  EXPECT_EQ(rig.port.questions[0], "mr0 00;");
  EXPECT_EQ(rig.port.questions[99], "mr0 99;");
  EXPECT_EQ(rig.read.size(), 100u);
  EXPECT_EQ(table[5], (MemoryRecord{"0", "", "05", "00014025000", "3", "0", "1", "12", "", ""}));
  EXPECT_EQ(table[99], (MemoryRecord{"1", "", "99", "00030000000", "4", "1", "1", "38", "", ""}));
  for (int slot = 0; slot <= 100; ++slot)
    if (slot != 5 && slot != 99) {
      EXPECT_EQ(table[slot], MemoryRecord{}) << slot;
    }
}

TEST(ReadRadioMemories, WhatTheRadioSaysBesidesTheAnswerIsPassedOver) {
  // The question for channel 07 gets a report and channel 06's answer ahead of its own. Neither
  // may count as a failure, hence still 100 questions below.
  Rig rig([](const std::string& question, std::string answer) {
    if (question == "mr0 07;")
      return "IF00014195000     +00000000002000000 ;MR0 060000000000020001 ;" + answer;
    return answer;
  });
  rig.radio.Receive("MW0 070001402500030112 ;");
  EXPECT_EQ(rig.Read()[7].frequency, "00014025000");
  EXPECT_EQ(rig.port.questions.size(), 100u);
}

TEST(ReadRadioMemories, ARefusalOrSilenceIsAskedAgainOnceThenTheChannelIsTold) {
  struct Case {
    const char* what;
    int refusals;  // how many times channel 12 goes wrong
    const char* reply;
    const char* told;  // empty: read whole
  };
  const Case cases[] = {
      {"error reply once", 1, "?;", ""},
      {"silence once", 1, "", ""},
      {"error reply twice", 2, "?;", "channel 12: the radio's error reply \"?;\""},
      {"communication error", 2, "E;", "channel 12: the radio's error reply \"E;\""},
      {"silence twice", 2, "", "channel 12: no answer within 1000 ms"},
      {"garbled", 2, "MR0 12xx;", "channel 12: an answer that does not read (\"MR0 12xx;\")"},
  };
  for (const Case& c : cases) {
    // The lambda counts this down through a reference, so the wrong replies run out and the
    // radio's real answer comes through after them.
    int left = c.refusals;
    Rig rig([&](const std::string& question, std::string answer) {
      if (question == "mr0 12;" && left > 0) {
        --left;
        return std::string(c.reply);
      }
      return answer;
    });
    try {
      rig.Read();
      EXPECT_EQ(std::string(c.told), "") << c.what;
      // One wrong reply costs one more question: 101 in all.
      EXPECT_EQ(rig.port.questions.size(), 100u + c.refusals) << c.what;
    } catch (const ReadoutFailed& failed) {
      EXPECT_EQ(failed.what(), std::string(c.told)) << c.what;
      EXPECT_EQ(failed.channel(), 12) << c.what;
      // Channels 0 to 11 were told as read before channel 12 failed, which makes 12.
      EXPECT_EQ(rig.read.size(), 12u) << c.what;
    }
  }
}

}  // namespace
}  // namespace halverin
