// SPDX-License-Identifier: GPL-3.0-or-later
// The line's ledger: each answer completes the entry it belongs to, in the
// radio's order; an answer nobody is owed completes nothing.
#include "core/line_ledger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace halverin {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

constexpr std::string_view kPoll = "FL;PT;SL; SH;IF;";
const std::string kReport = "IF00014195000     +000000 0002000008 ";

TEST(LineLedger, ATextIsOwedTheAnswersOfItsReadsInOrder) {
  const struct {
    const char* text;
    Strings owed;
  } cases[] = {
      {"FL;PT;SL; SH;IF;", {"FL", "PT", "SL", "SH", "IF"}},
      {"fa00007074000;IF;", {"IF"}},
      {"FB00007074000;fb;IF;", {"FB", "IF"}},
      {"md3;FL009009;fl;IF;", {"FL", "IF"}},
      {"mr0 05;fr2;IF;", {"MR", "IF"}},
      {"ru;ru;rd;rc;tx;rx;up;dn;vr;", {}},
      {"if;", {"IF"}},
      {"sm;", {"SM"}},
      {"mc 12;fr2;;IF;", {"IF"}},
      {"EIF;", {}},  // no command of the radio's: answered "?", owed nothing
      {"A", {}},     // a piece of a command is none yet
      {"MW0 0500014195000200000 ;", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(LineLedger::AnswersOwed(c.text), c.owed) << c.text;
}

struct Fed {
  const char* name;
  Strings sent;       // texts recorded in order, every second one a client's set
  Strings answers;    // what the radio sends back
  bool set_answered;  // the client's set (the last text sent)
  bool poll_owed;
};

void PrintTo(const Fed& c, std::ostream* os) { *os << c.name; }

class Answers : public testing::TestWithParam<Fed> {};

// With no pace to go by, order alone tells whose an answer is.
TEST_P(Answers, CompleteTheEntriesTheyBelongTo) {
  const Fed& c = GetParam();
  LineLedger line;
  const LineLedger::TimePoint now{};
  long last = 0;
  for (std::size_t i = 0; i < c.sent.size(); ++i)
    last = line.Record(c.sent[i], i + 1 == c.sent.size() ? LineSource::ClientSet : LineSource::Poll,
                       now);
  for (const std::string& answer : c.answers) line.Answer(answer, now);
  EXPECT_EQ(line.OutcomeOf(last) == LineLedger::Outcome::Answered, c.set_answered);
  EXPECT_EQ(line.Owes(LineSource::Poll), c.poll_owed);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Answers,
    testing::Values(Fed{"ThePollsReportIsNotTheSets",
                        {std::string(kPoll), "FA00007074000;IF;"},
                        {"FL007007", "PT06", "SL00", "SH00", kReport},
                        false,
                        false},
                    Fed{"TheSetsOwnReportBehindThePolls",
                        {std::string(kPoll), "FA00007074000;IF;"},
                        {"FL007007", "PT06", "SL00", "SH00", kReport, kReport},
                        true,
                        false},
                    Fed{"AReportAmongThePollsAnswersIsNobodys",
                        {std::string(kPoll), "FA00007074000;IF;"},
                        {"FL007007", kReport, "PT06", "SL00", kReport, "SH00", kReport},
                        false,
                        false},
                    Fed{"ErrorRepliesForTheEdges",
                        {std::string(kPoll), "tx;IF;"},
                        {"FL007007", "PT06", "?", "?", kReport, kReport},
                        true,
                        false},
                    Fed{"AnErrorReplyIsNoReport", {"tx;IF;"}, {"?"}, false, false},
                    Fed{"TheVfoReadBeforeTheReport",
                        {"FB00007074000;fb;IF;"},
                        {kReport, "FB00007074000", kReport},
                        true,
                        false}),
    [](const testing::TestParamInfo<Fed>& param_info) {
      return std::string(param_info.param.name);
    });

// On a line with a pace, a report that comes before the line could have
// carried the set and its answer is the radio's own, asked by nobody.
TEST(LineLedger, OnAPacedLineAReportTooEarlyForTheSetIsNobodys) {
  LineLedger line;
  line.SetCharacterTime(std::chrono::microseconds(2292));
  const LineLedger::TimePoint sent{1s};
  const long set = line.Record("FA00007074000;IF;", LineSource::ClientSet, sent);
  // 17 characters out and 38 back: about 126 ms.
  EXPECT_FALSE(line.Answer(kReport, sent + 60ms).asked);
  EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Owed);
  EXPECT_EQ(line.LastAnswerDue(sent), sent + 55 * std::chrono::microseconds(2292));
  EXPECT_TRUE(line.Answer(kReport, sent + 127ms).ends_entry);
  EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Answered);
}

// A radio that takes its time: how late its answers come beside the line's
// pace is what a wait for the rest allows them.
TEST(LineLedger, TheRadiosReplyTimeIsKnownFromItsAnswers) {
  LineLedger line;
  line.SetCharacterTime(std::chrono::microseconds(2292));
  const LineLedger::TimePoint sent{1s};
  line.Record(kPoll, LineSource::Poll, sent);
  EXPECT_EQ(line.Lateness(), LineLedger::Duration{});
  // "FL;" is on the line after 3 characters, its answer 2 more at the least.
  line.Answer("FL007007", sent + 1200ms);
  EXPECT_EQ(line.Lateness(), 1200ms - 5 * std::chrono::microseconds(2292));
  // 15 characters out, the last answer 38 behind the others (2 each at the least).
  EXPECT_EQ(line.LastAnswerDue({}), sent + 53 * std::chrono::microseconds(2292));
}

// The next pass may go so that its text reaches the radio just as the one
// poll owed has sent its last report: only once that report is all the poll
// still owes, and never while a second poll is owed.
TEST(LineLedger, TheNextPassGoesAsThePollsLastReportLeaves) {
  const auto ct = std::chrono::microseconds(2292);
  LineLedger line;
  line.SetCharacterTime(ct);
  const LineLedger::TimePoint sent{1s};
  line.Record(kPoll, LineSource::Poll, sent);
  EXPECT_EQ(line.PollEndsBy(39ms), std::nullopt);
  LineLedger::TimePoint at = sent + 40ms;
  for (const char* answer : {"FL007007", "PT06", "SL00", "SH00"}) {
    EXPECT_EQ(line.PollEndsBy(39ms), std::nullopt) << answer;
    line.Answer(answer, at += 12ms);
  }
  // The report's 38 characters behind the edge's answer, and the "IF;" that
  // asks for it one character behind the edge's question: as late as the
  // radio's answers came so far.
  ASSERT_TRUE(line.PollEndsBy(39ms));
  EXPECT_EQ(*line.PollEndsBy(39ms), at + 39 * ct - 39ms);
  line.Record("fa00014195010;IF;", LineSource::Key, at + 50ms);
  line.Record(kPoll, LineSource::Poll, at + 50ms);
  EXPECT_EQ(line.PollEndsBy(39ms), std::nullopt) << "two polls owed";
}

// A read answered sooner than the line allows shows a line without a pace
// (a pseudo-terminal): from then on order alone counts.
TEST(LineLedger, ALineFasterThanItsPaceIsTakenAsHavingNone) {
  LineLedger line;
  line.SetCharacterTime(std::chrono::microseconds(2292));
  const LineLedger::TimePoint sent{1s};
  line.Record(kPoll, LineSource::Poll, sent);
  const long set = line.Record("FA00007074000;IF;", LineSource::ClientSet, sent);
  for (const char* answer : {"FL007007", "PT06", "SL00", "SH00"})
    EXPECT_TRUE(line.Answer(answer, sent + 1ms).asked) << answer;
  EXPECT_TRUE(line.Answer(kReport, sent + 1ms).ends_entry);
  line.SetCharacterTime(std::chrono::microseconds(2292));  // the port's, asked again
  EXPECT_TRUE(line.Answer(kReport, sent + 1ms).ends_entry);
  EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Answered);
}

TEST(LineLedger, WhatIsGivenUpIsNeverAnswered) {
  LineLedger line;
  const LineLedger::TimePoint now{};
  const long key = line.Record("rc;IF;", LineSource::Key, now);
  line.Record(kPoll, LineSource::Poll, now);
  EXPECT_TRUE(line.ChangesOwed());
  line.GiveUp();
  EXPECT_FALSE(line.OwesAnything());
  EXPECT_FALSE(line.ChangesOwed());
  EXPECT_EQ(line.OutcomeOf(key), LineLedger::Outcome::GivenUp);
  EXPECT_FALSE(line.Answer(kReport, now).asked);
  const long read = line.Record("sm;", LineSource::ClientRead, now);
  EXPECT_FALSE(line.ChangesOwed()) << "a read changes nothing";
  const LineLedger::Match match = line.Answer("SM0015", now);
  EXPECT_TRUE(match.asked);
  EXPECT_EQ(match.source, LineSource::ClientRead);
  EXPECT_EQ(line.OutcomeOf(read), LineLedger::Outcome::Answered);
}

TEST(LineLedger, AWriteThatFailedIsOwedNothing) {
  LineLedger line;
  const long poll = line.Record(kPoll, LineSource::Poll, {});
  line.Forget(poll);
  EXPECT_FALSE(line.Owes(LineSource::Poll));
}

// What a set changes shows in its own report: a report past the line's time
// that shows otherwise was sent before the radio took the set, unless it
// comes so late that those must be past.
TEST(LineLedger, AReportThatDoesNotShowTheSetIsAnEarlierOne) {
  LineLedger line;
  line.SetCharacterTime(std::chrono::microseconds(2292));
  const LineLedger::TimePoint sent{1s};
  const std::string set_report = "IF00007074000     +000000 0002000008 ";
  const long set = line.Record("FA00007074000;IF;", LineSource::ClientSet, sent,
                               {{2, "00007074000"}, {30, "0"}});
  EXPECT_FALSE(line.Answer(kReport, sent + 130ms).asked) << "the dial's, before the set";
  EXPECT_TRUE(line.Answer(set_report, sent + 217ms).ends_entry);
  EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Answered);
  // The dial moved between the set and its report: taken once no earlier
  // report can still be on its way.
  const long next = line.Record("FA00007075000;IF;", LineSource::ClientSet, sent + 1s,
                                {{2, "00007075000"}, {30, "0"}});
  EXPECT_FALSE(line.Answer(kReport, sent + 1s + 200ms).asked);
  EXPECT_TRUE(line.Answer(kReport, sent + 1s + 600ms).ends_entry);
  EXPECT_EQ(line.OutcomeOf(next), LineLedger::Outcome::Answered);
}

// Where the radio will be once what is on the line has reached it.
TEST(LineLedger, WhatWasCommandedStandsUntilItsReportHasCome) {
  LineLedger line;
  const LineLedger::TimePoint now{};
  EXPECT_EQ(line.Commanded("FA"), std::nullopt);
  line.Record("fa00014195010;IF;", LineSource::Key, now);
  line.Record("FR1;FB00007074000;IF;", LineSource::ClientSet, now);
  EXPECT_EQ(line.Commanded("FA"), "00014195010");
  EXPECT_EQ(line.Commanded("fb"), "00007074000");
  EXPECT_EQ(line.Commanded("FR"), "1");
  line.Answer(kReport, now);
  EXPECT_EQ(line.Commanded("FA"), std::nullopt) << "reported: the report tells";
  EXPECT_EQ(line.Commanded("FB"), "00007074000");
  line.GiveUp();
  EXPECT_EQ(line.Commanded("FB"), std::nullopt);
}

}  // namespace
}  // namespace halverin
