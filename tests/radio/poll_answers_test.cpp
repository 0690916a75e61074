// SPDX-License-Identifier: GPL-3.0-or-later
// When a status poll counts as answered: at the "IF" answer right behind its
// two passband answers, or behind the error replies a radio without the
// passband commands sends in their place; and an error reply is an answer of
// its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/command_link.h"
#include "radio/reception.h"
#include "support/scenario.h"

namespace halverin::test {
namespace {

struct PollCase {
  const char* name;
  std::string answers;   // what the radio sends after the poll went out
  int outstanding;       // polls left unanswered (one was sent)
  std::string key = "";  // the key's command sent ahead of the poll
};

void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }

class PollAnswers : public testing::TestWithParam<PollCase> {};

const std::string kReport = IfAnswer(IfParts{});

TEST_P(PollAnswers, CountThePollAnsweredOnlyAtItsOwnEnd) {
  const PollCase& c = GetParam();
  Scenario s;
  Program p{s.io, ProgramState{}};
  for (char ch : kReport) ParseCharacter(p, ch);  // the state is known: no recovery
  p.io.port.Open('1');
  SendAheadOfPoll(p, c.key);
  for (char ch : c.answers) ParseCharacter(p, ch);
  EXPECT_EQ(p.state.line.Owes(LineSource::Poll) ? 1 : 0, c.outstanding);
  EXPECT_EQ(p.state.radio.AnswerBuffer, "") << "every answer ended at its \";\"";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PollAnswers,
    testing::Values(PollCase{"TheRadiosOwnAnswers", "FL007007;PT06;SL00;SH00;" + kReport, 0},
                    PollCase{"ErrorRepliesForBothEdges", "FL007007;PT06;?;?;" + kReport, 0},
                    PollCase{"EachErrorReplyOfTheFamily", "FL007007;PT06;E;O;" + kReport, 0},
                    PollCase{"AnErrorReplyForOneEdge", "FL007007;PT06;SL00;?;" + kReport, 0},
                    PollCase{"ErrorRepliesForEverythingButIf", "?;?;?;?;" + kReport, 0},
                    PollCase{"NotYetItsIfAnswer", "FL007007;PT06;SL00;SH00;", 1},
                    // A key the radio does not take ("E" sends «EIF;») answers "?" and the
                    // "IF" the key asked for; the poll behind them is still to come.
                    PollCase{"AnUnknownKeysOwnAnswers", "?;" + kReport, 1, "EIF;"},
                    PollCase{"AReportBetweenTheEdgesAndTheIf", "SL00;" + kReport + "SH00;", 1},
                    PollCase{"TheUnknownKeyThenThePoll",
                             "?;" + kReport + "FL007007;PT06;?;?;" + kReport, 0, "EIF;"},
                    // A key that asks for its own report: that "IF" answer is the key's.
                    PollCase{"TheKeysReportThenThePollsAnswers",
                             kReport + "FL007007;PT06;SL00;SH00;", 1, "md2;IF;"},
                    PollCase{"TheKeysReportThenThePoll",
                             kReport + "FL007007;PT06;SL00;SH00;" + kReport, 0, "md2;IF;"}),
    [](const testing::TestParamInfo<PollCase>& param_info) {
      return std::string(param_info.param.name);
    });

// "?;", "E;" and "O;" end where they stand: the answer behind them is read
// whole, not with the error reply in front of it.
TEST(ErrorReplies, AreAnswersOfTheirOwn) {
  for (const std::string reply : {"?", "E", "O"}) {
    SCOPED_TRACE(reply);
    Scenario s;
    Program p{s.io, ProgramState{}};
    for (char ch : kReport + reply + ";" + "FL009003;" + reply + ";" + kReport)
      ParseCharacter(p, ch);
    EXPECT_TRUE(IsErrorReply(reply));
    EXPECT_EQ(p.state.radio.FlAnswer, "FL009003");
    EXPECT_EQ(p.state.radio.IfAnswer + ";", kReport);
    EXPECT_EQ(p.state.radio.AnswerBuffer, "");
  }
  EXPECT_FALSE(IsErrorReply("?E"));
  EXPECT_FALSE(IsErrorReply("ID"));
}

}  // namespace
}  // namespace halverin::test
