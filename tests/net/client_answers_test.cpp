// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/client_answers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "radio/reception.h"
#include "support/scenario.h"

namespace halverin::test {
namespace {

// The parser fed straight from a string, telling its hook what completes.
class ClientRecord : public ::testing::Test, public AnswerHook {
 protected:
  ClientRecord() { p.answer_hook = this; }
  void AnswerCompleted(const std::string& answer) override { NoteForClients(r, answer); }
  void Feed(std::string_view bytes) {
    for (char c : bytes) ParseCharacter(p, c);
  }
  Scenario s;
  Program p{s.io, ProgramState{}};
  ClientAnswers r;
  const std::string if_usb = IfAnswer(IfParts{});
};

// The network clients read only answers whose ";" has come, of every kind
// they read: not while one arrives, nor while the utilities have cut one off.
// The start-up's "FL" answer comes ahead of the first "IF" answer: it finds
// the state missing, and is kept for the clients all the same.
TEST_F(ClientRecord, TheFiltersAnsweredBeforeAnyReportAreKeptForTheClients) {
  EXPECT_THROW(Feed("FL009009;"), Failure);
  EXPECT_EQ(r.completed_fl, "FL009009");
}

TEST_F(ClientRecord, ClientsKeepOnlyCompletedAnswers) {
  Feed(if_usb + "FL009009;SM0015;RM10003;");
  const ClientAnswers before = r;
  struct Cut {
    const char* start;
    const std::string ClientAnswers::*completed;
  };
  for (const Cut& cut :
       {Cut{"IF000070", &ClientAnswers::completed_if}, Cut{"FL00", &ClientAnswers::completed_fl},
        Cut{"SM00", &ClientAnswers::completed_sm}, Cut{"RM1", &ClientAnswers::completed_rm}}) {
    Feed(cut.start);
    EXPECT_EQ(r.*cut.completed, before.*cut.completed) << cut.start;
    const ReceptionSuspended utilities(p.state.radio);
    Feed("0;");
    EXPECT_EQ(r.*cut.completed, before.*cut.completed) << cut.start;
  }
  EXPECT_EQ(r.completed_if + ";", if_usb);
  EXPECT_EQ(r.completed_fl, "FL009009");
  EXPECT_EQ(r.completed_sm, "SM0015");
  EXPECT_EQ(r.completed_rm, "RM10003");
  EXPECT_EQ(r.sm_answers_completed, 1);
  EXPECT_EQ(r.rm_answers_completed, 1);
}

TEST_F(ClientRecord, ClientsKeepWhatTheRadioLastReportedOfEachFunction) {
  IfParts on_b;
  on_b.function = '1';
  on_b.mode = '1';
  on_b.frequency = "00007050000";
  IfParts transmitting_on_b = on_b;
  transmitting_on_b.txrx = '1';
  Feed(if_usb + IfAnswer(transmitting_on_b) + "FA00014074000;");
  EXPECT_EQ(r.frequency_of_function[0], "00014074000");
  EXPECT_EQ(r.frequency_of_function[1], "00007050000");
  EXPECT_EQ(r.mode_of_function[0], "2");
  EXPECT_EQ(r.mode_of_function[1], "1");
  EXPECT_EQ(r.receive_function, "0") << "an answer given in transmit is not the receiver's";
  Feed(IfAnswer(on_b));
  EXPECT_EQ(r.receive_function, "1");
}

}  // namespace
}  // namespace halverin::test
