// SPDX-License-Identifier: GPL-3.0-or-later
// The line's ledger: each answer completes the entry it belongs to, in the
// radio's order; an answer nobody is owed completes nothing.
#include "core/line_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  for (const auto late : {LineLedger::LateAnswers::Lost, LineLedger::LateAnswers::MayCome}) {
    SCOPED_TRACE(static_cast<int>(late));
    LineLedger line;
    const LineLedger::TimePoint now{};
    const long key = line.Record("rc;IF;", LineSource::Key, now);
    line.Record(kPoll, LineSource::Poll, now);
    EXPECT_TRUE(line.ChangesOwed());
    line.GiveUp(now, late);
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
                                {{.at = 2, .text = "00007075000", .dial_moves = true}, {30, "0"}});
  EXPECT_FALSE(line.Answer(kReport, sent + 1s + 200ms).asked);
  EXPECT_TRUE(line.Answer(kReport, sent + 1s + 600ms).ends_entry);
  EXPECT_EQ(line.OutcomeOf(next), LineLedger::Outcome::Answered);
}

// A radio that answered part of a poll and then took longer than the wait
// allowed: the rest of the poll's answers still come, late, ahead of the
// answers to what went after the wait gave up. They are nobody's: not the
// report a client's set or a key's command is owed.
TEST(LineLedger, LateAnswersOfWhatWasGivenUpAreNobodys) {
  const auto ct = std::chrono::microseconds(2292);
  const std::string set_report = "IF00007074000     +000000 0002000008 ";
  const struct {
    const char* name;
    const char* text;
    LineSource source;
    std::vector<ReportShows> shows;
    std::string own_report;
  } cases[] = {
      {"ClientSet",
       "FA00007074000;IF;",
       LineSource::ClientSet,
       {{2, "00007074000"}, {30, "0"}},
       set_report},
      {"Key", "fa00014195010;IF;", LineSource::Key, {}, kReport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineLedger line;
    line.SetCharacterTime(ct);
    const LineLedger::TimePoint sent{1s};
    line.Record(kPoll, LineSource::Poll, sent);
    // The radio answers 1.2 s late, then stalls.
    EXPECT_TRUE(line.Answer("FL007007", sent + 1200ms).asked);
    EXPECT_TRUE(line.Answer("PT06", sent + 1210ms).asked);
    const LineLedger::TimePoint given_up = sent + 2400ms;
    line.GiveUp(given_up, LineLedger::LateAnswers::MayCome);
    const long next = line.Record(c.text, c.source, given_up, c.shows);
    // The poll's last answers, late.
    for (const char* late : {"SL00", "SH00"})
      EXPECT_FALSE(line.Answer(late, given_up + 900ms).asked);
    EXPECT_FALSE(line.Answer(kReport, given_up + 950ms).asked);
    EXPECT_EQ(line.OutcomeOf(next), LineLedger::Outcome::Owed);
    EXPECT_TRUE(line.Answer(c.own_report, given_up + 1300ms).ends_entry);
    EXPECT_EQ(line.OutcomeOf(next), LineLedger::Outcome::Answered);
  }
}

// A client's set sent while a poll was still being answered outlasts the
// poll's wait running out: the poll's late answers are nobody's, the set's
// own report still answers it, and until then a key steps from what the set
// commanded. Past the set's own bound, or from a radio gone silent, it is
// given up with the rest.
TEST(LineLedger, ASetBehindAPollGivenUpStaysOwed) {
  const std::string set_report = "IF00007074000     +000000 0002000008 ";
  const std::vector<ReportShows> shows{{2, "00007074000"}};
  const struct {
    const char* name;
    LineLedger::LateAnswers late;
    std::chrono::milliseconds set_age;
    bool stays;
  } cases[] = {
      {"WaitRanOut", LineLedger::LateAnswers::MayCome, 1200ms, true},
      {"PastTheSetsBound", LineLedger::LateAnswers::MayCome, 5000ms, false},
      {"RadioSilent", LineLedger::LateAnswers::Lost, 1200ms, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineLedger line;
    line.SetCharacterTime(std::chrono::microseconds(2292));
    const LineLedger::TimePoint sent{1s};
    line.Record(kPoll, LineSource::Poll, sent);
    EXPECT_TRUE(line.Answer("FL007007", sent + 40ms).asked);
    const long set = line.Record("FA00007074000;IF;", LineSource::ClientSet, sent + 50ms, shows);
    const LineLedger::TimePoint given_up = sent + 50ms + c.set_age;
    line.GiveUp(given_up, c.late);
    EXPECT_FALSE(line.Owes(LineSource::Poll));
    if (!c.stays) {
      EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::GivenUp);
      EXPECT_FALSE(line.Commanded("FA"));
      continue;
    }
    EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Owed);
    EXPECT_EQ(line.Commanded("FA"), "00007074000");
    for (const char* late : {"PT06", "SL00", "SH00"})
      EXPECT_FALSE(line.Answer(late, given_up + 300ms).asked) << late;
    EXPECT_FALSE(line.Answer(kReport, given_up + 350ms).asked);
    EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Owed);
    const LineLedger::Match own = line.Answer(set_report, given_up + 400ms);
    EXPECT_TRUE(own.ends_entry);
    EXPECT_EQ(own.entry, set);
    EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Answered);
  }
}

// The late answers are looked for only while they may plausibly come: not
// once the radio answers what was sent after them, nor past the stall's
// time, nor from a radio that went silent; so a radio that lost them holds
// up the answers to what follows once, and briefly, at most.
TEST(LineLedger, LateAnswersThatNeverComeHoldNothingUpForLong) {
  const auto ct = std::chrono::microseconds(2292);
  const std::string set_report = "IF00007074000     +000000 0002000008 ";
  const std::vector<ReportShows> set_shows{{2, "00007074000"}, {30, "0"}};
  const LineLedger::TimePoint sent{1s};
  const LineLedger::TimePoint given_up = sent + 2400ms;
  // The poll's report is all it still owes when it is given up.
  const auto stalled = [&](LineLedger& line, LineLedger::LateAnswers late) {
    line.SetCharacterTime(ct);
    line.Record(kPoll, LineSource::Poll, sent);
    for (const char* answer : {"FL007007", "PT06", "SL00", "SH00"})
      EXPECT_TRUE(line.Answer(answer, sent + 1200ms).asked) << answer;
    line.GiveUp(given_up, late);
  };
  {
    SCOPED_TRACE("the next poll's first answer shows the radio is past them");
    LineLedger line;
    stalled(line, LineLedger::LateAnswers::MayCome);
    const long key = line.Record("fa00014195010;IF;", LineSource::Key, given_up);
    line.Record(kPoll, LineSource::Poll, given_up);
    EXPECT_FALSE(line.Answer(kReport, given_up + 1300ms).asked) << "the key's own, as it may be";
    EXPECT_EQ(line.OutcomeOf(key), LineLedger::Outcome::Owed);
    line.GiveUp(given_up + 2500ms, LineLedger::LateAnswers::MayCome);
    line.Record("fa00014195020;IF;", LineSource::Key, given_up + 2500ms);
    const long poll = line.Record(kPoll, LineSource::Poll, given_up + 2500ms);
    EXPECT_TRUE(line.Answer(kReport, given_up + 3700ms).asked) << "past the stall's time";
    for (const char* answer : {"FL007007", "PT06", "SL00", "SH00"})
      EXPECT_TRUE(line.Answer(answer, given_up + 3710ms).asked) << answer;
    EXPECT_TRUE(line.Answer(kReport, given_up + 3800ms).ends_entry);
    EXPECT_EQ(line.OutcomeOf(poll), LineLedger::Outcome::Answered);
  }
  {
    SCOPED_TRACE("an answer only what follows them is owed");
    LineLedger line;
    stalled(line, LineLedger::LateAnswers::MayCome);
    const long poll = line.Record(kPoll, LineSource::Poll, given_up);
    EXPECT_TRUE(line.Answer("FL007007", given_up + 1200ms).asked);
    for (const char* answer : {"PT06", "SL00", "SH00"})
      EXPECT_TRUE(line.Answer(answer, given_up + 1210ms).asked) << answer;
    EXPECT_TRUE(line.Answer(kReport, given_up + 1300ms).ends_entry);
    EXPECT_EQ(line.OutcomeOf(poll), LineLedger::Outcome::Answered);
  }
  {
    SCOPED_TRACE("a report that shows the set");
    LineLedger line;
    stalled(line, LineLedger::LateAnswers::MayCome);
    const long set = line.Record("FA00007074000;IF;", LineSource::ClientSet, given_up, set_shows);
    EXPECT_TRUE(line.Answer(set_report, given_up + 1300ms).ends_entry);
    EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Answered);
    const long key = line.Record("fa00007074010;IF;", LineSource::Key, given_up + 1400ms);
    EXPECT_TRUE(line.Answer(kReport, given_up + 2600ms).ends_entry) << "nothing late is left";
    EXPECT_EQ(line.OutcomeOf(key), LineLedger::Outcome::Answered);
  }
  {
    // The poll was lost whole, and the polls after it are owed the same
    // kinds: the first ones' answers may be taken as late, but a new stall's
    // time begins only once the radio has answered in turn, so this ends.
    SCOPED_TRACE("a radio that lost them goes on answering at once");
    LineLedger line;
    line.SetCharacterTime(ct);
    line.Record(kPoll, LineSource::Poll, sent);
    line.GiveUp(sent + 1200ms, LineLedger::LateAnswers::MayCome);
    // A poll every 1.2 s, answered in 0.3 s, given up when it is not.
    std::vector<bool> answered;
    for (LineLedger::TimePoint at = sent + 1200ms; at < sent + 12s; at += 1200ms) {
      const long poll = line.Record(kPoll, LineSource::Poll, at);
      for (const std::string& answer : {std::string("FL007007"), std::string("PT06"),
                                        std::string("SL00"), std::string("SH00"), kReport})
        line.Answer(answer, at + 300ms);
      answered.push_back(line.OutcomeOf(poll) == LineLedger::Outcome::Answered);
      if (!answered.back()) line.GiveUp(at + 1199ms, LineLedger::LateAnswers::MayCome);
    }
    // Held up for the stall's time (2 s, the radio's reply time unknown) at most.
    EXPECT_EQ(std::count(answered.begin() + 2, answered.end(), false), 0)
        << testing::PrintToString(answered);
  }
  {
    // Its first answer lost on the line, the poll took the rest as nobody's:
    // they came, and only what may still come is looked for.
    SCOPED_TRACE("answers that came but were nobody's");
    LineLedger line;
    line.SetCharacterTime(ct);
    line.Record(kPoll, LineSource::Poll, sent);
    for (const std::string& answer :
         {std::string("PT06"), std::string("SL00"), std::string("SH00"), kReport})
      EXPECT_FALSE(line.Answer(answer, sent + 100ms).asked);
    line.GiveUp(sent + 1200ms, LineLedger::LateAnswers::MayCome);
    const long poll = line.Record(kPoll, LineSource::Poll, sent + 1200ms);
    for (const std::string& answer : {std::string("FL007007"), std::string("PT06"),
                                      std::string("SL00"), std::string("SH00"), kReport})
      EXPECT_TRUE(line.Answer(answer, sent + 1400ms).asked) << answer;
    EXPECT_EQ(line.OutcomeOf(poll), LineLedger::Outcome::Answered);
  }
  {
    SCOPED_TRACE("a radio gone silent");
    LineLedger line;
    stalled(line, LineLedger::LateAnswers::Lost);
    const long key = line.Record("fa00014195010;IF;", LineSource::Key, given_up);
    EXPECT_TRUE(line.Answer(kReport, given_up + 1300ms).ends_entry);
    EXPECT_EQ(line.OutcomeOf(key), LineLedger::Outcome::Answered);
  }
}

// No dial keys the transmitter: however late, a report that still shows
// receive is not the keying's own (the radio's reports queue up behind the
// dial's), and only the one that shows transmit answers it.
TEST(LineLedger, NoLateReportStandsForWhatNoDialChanges) {
  LineLedger line;
  line.SetCharacterTime(std::chrono::microseconds(2292));
  const LineLedger::TimePoint sent{1s};
  std::string keyed = kReport;
  keyed[28] = '1';
  const long set = line.Record("tx;IF;", LineSource::ClientSet, sent, {{28, "1"}});
  for (const auto late : {200ms, 600ms, 1500ms})
    EXPECT_FALSE(line.Answer(kReport, sent + late).asked) << late.count();
  EXPECT_TRUE(line.Answer(keyed, sent + 1600ms).ends_entry);
  EXPECT_EQ(line.OutcomeOf(set), LineLedger::Outcome::Answered);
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
  line.GiveUp(now, LineLedger::LateAnswers::Lost);
  EXPECT_EQ(line.Commanded("FB"), std::nullopt);
}

}  // namespace
}  // namespace halverin
