// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed while the radio is still answering the last poll: the program
// takes no key until the poll is answered (or given up), so the radio never
// queues a second poll's answers. None typed after the key before it is
// lost: they are taken in the order typed, Up or Down held down meanwhile
// move the dial by every press in one command computed from the fresh report,
// and a dialog or the frequency entry opened by one of them takes the keys
// typed behind it.
#include <gtest/gtest.h>

#include "input/key_wait.h"
#include "radio/command_link.h"
#include "simulator/answer_format.h"
#include "support/key_script.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;
const Key kUp = ExtendedKey(scan::Up);
const Key kDown = ExtendedKey(scan::Down);

// Port 1 on a radio whose answers come only when the script lets them: it
// reports once by itself, then answers the start-up's poll.
void StartOnLateRadio(Scenario& s) {
  s.RadioAnswersLate();
  s.Type("1");
  s.RadioSends(sim::InformationAnswer(s.radio.State()));
  s.RadioCatchesUp();
}

// The key, then the same key `again` times while the radio has not answered,
// then the answers, then the answers to what that sent.
void PressHeldWhileAnswersWait(Scenario& s, const Key& key, int again) {
  s.Press(key);
  for (int i = 0; i < again; ++i) s.Press(key);
  s.RadioCatchesUp();
  s.RadioCatchesUp();
}

struct HeldCase {
  const char* name;
  sim::Function vfo;
  bool rit;
  Key key;
  std::int64_t start_hz;
  std::int64_t end_hz;  // the VFO after the first press and four folded ones
  Sent sent;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldTuningKey : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldTuningKey, PressesTypedMeanwhileAreFoldedIntoOneCommandFromTheFreshReport) {
  const HeldCase& c = GetParam();
  Scenario s;
  sim::TransceiverState& radio = s.radio.MutableState();
  radio.rx_function = radio.tx_function = c.vfo;
  (c.vfo == sim::Function::VfoA ? radio.vfo_a_hz : radio.vfo_b_hz) = c.start_hz;
  radio.rit_on = c.rit;
  radio.offset_hz = c.rit ? 120 : 0;
  StartOnLateRadio(s);
  PressHeldWhileAnswersWait(s, c.key, 4);
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(CommandsSent(s), c.sent);
  const sim::TransceiverState& now = s.radio.State();
  EXPECT_EQ(c.vfo == sim::Function::VfoA ? now.vfo_a_hz : now.vfo_b_hz, c.end_hz);
  EXPECT_EQ(s.polls_sent_unanswered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    VfosAndRit, HeldTuningKey,
    testing::Values(HeldCase{"VfoA_Up",
                             sim::Function::VfoA,
                             false,
                             kUp,
                             14'250'000,
                             14'250'050,
                             {"fa00014250010;IF;", "fa00014250050;IF;"}},
                    HeldCase{"VfoB_Down",
                             sim::Function::VfoB,
                             false,
                             kDown,
                             7'050'000,
                             7'049'950,
                             {"fb00007049990;IF;", "fb00007049950;IF;"}},
                    // The radio reports the frequency it listens on, 120 Hz above the VFO.
                    HeldCase{"VfoA_UpWithRit",
                             sim::Function::VfoA,
                             true,
                             kUp,
                             14'250'000,
                             14'250'050,
                             {"fa00014250010;IF;", "fa00014250050;IF;"}},
                    HeldCase{"VfoB_DownWithRit",
                             sim::Function::VfoB,
                             true,
                             kDown,
                             7'050'000,
                             7'049'950,
                             {"fb00007049990;IF;", "fb00007049950;IF;"}}),
    [](const testing::TestParamInfo<HeldCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(HeldTuningKey, APressAtHumanSpeedSendsOneStep) {
  Scenario s;
  s.radio.MutableState().vfo_a_hz = 14'250'000;
  StartOnLateRadio(s);
  for (int i = 0; i < 3; ++i) PressHeldWhileAnswersWait(s, kUp, 0);
  s.Run();
  EXPECT_EQ(CommandsSent(s), (Sent{"fa00014250010;IF;", "fa00014250020;IF;", "fa00014250030;IF;"}));
}

// The first key, then `behind` typed while the radio has not answered it,
// then the radio catching up once for every command those keys can send.
// With `together`, the keys behind come in one read (a paste).
void TypeBehindWhileAnswersWait(Scenario& s, const Key& first, const Keys& behind,
                                bool together = false) {
  s.Press(first);
  if (together) s.Paste(behind);
  for (const Key& key : behind)
    if (!together) s.Press(key);
  for (std::size_t i = 0; i <= behind.size(); ++i) s.RadioCatchesUp();
}

struct TypedAheadCase {
  const char* name;
  bool on_memory;
  Key first;
  Keys behind;  // typed while the radio answers the first key's command
  Sent sent;
  bool together = false;  // the keys behind typed in one go
};

void PrintTo(const TypedAheadCase& c, std::ostream* os) {
  *os << c.name << ": " << KeysText(Keys{c.first} + c.behind);
}

class KeysTypedWhileAnswersCome : public testing::TestWithParam<TypedAheadCase> {};

TEST_P(KeysTypedWhileAnswersCome, AreTakenInOrderAndNoneIsLost) {
  const TypedAheadCase& c = GetParam();
  Scenario s;
  sim::TransceiverState& radio = s.radio.MutableState();
  radio.vfo_a_hz = 14'250'000;
  radio.mode_a = 4;  // FM: the radio reports the tone on a VFO
  radio.tone_number = 12;
  if (c.on_memory) {
    radio.rx_function = radio.tx_function = sim::Function::Memory;
    radio.current_channel = 5;
    for (int ch = 1; ch <= 9; ++ch) radio.channels[ch].frequency_hz = 14'000'000 + ch * 100'000;
  }
  StartOnLateRadio(s);
  TypeBehindWhileAnswersWait(s, c.first, c.behind, c.together);
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(CommandsSent(s), c.sent);
  EXPECT_EQ(s.polls_sent_unanswered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTypedWhileAnswersCome,
    testing::Values(
        // The offset keys and the radio's own memory steps: one command per press.
        TypedAheadCase{"F7Held", false, Fn(7), {Fn(7), Fn(7), Fn(7)}, {"ru;", "ru;ru;ru;"}},
        TypedAheadCase{"F6Held", false, Fn(6), {Fn(6), Fn(6), Fn(6)}, {"rd;", "rd;rd;rd;"}},
        TypedAheadCase{"UpOnMemory", true, kUp, {kUp, kUp, kUp}, {"up;IF;", "up;up;up;IF;"}},
        TypedAheadCase{
            "DownOnMemory", true, kDown, {kDown, kDown, kDown}, {"dn;IF;", "dn;dn;dn;IF;"}},
        // Keys that are no steps are each taken from the report before them.
        TypedAheadCase{"THeld",
                       false,
                       "T",
                       {"T", "T", "T"},
                       {"tn13;if;IF;", "tn14;if;IF;", "tn15;if;IF;", "tn16;if;IF;"}},
        TypedAheadCase{"tHeld",
                       false,
                       "t",
                       {"t", "t", "t"},
                       {"tn11;if;IF;", "tn10;if;IF;", "tn09;if;IF;", "tn08;if;IF;"}},
        TypedAheadCase{"ILX", false, "I", {"L", "X"}, {"mx1;IF;", "lk0;IF;", "xt1;IF;"}},
        // Up then Down are two keys, not two presses of Up.
        TypedAheadCase{"UpThenDown",
                       false,
                       "I",
                       {kUp, kDown},
                       {"mx1;IF;", "fa00014250010;IF;", "fa00014250000;IF;"}},
        TypedAheadCase{"UpUpDown",
                       false,
                       "I",
                       {kUp, kUp, kDown},
                       {"mx1;IF;", "fa00014250020;IF;", "fa00014250010;IF;"}},
        // A dialog or the entry takes the keys typed behind the key that opens it.
        TypedAheadCase{"EntryAfterM", false, "M", Chars("A14.25\r"),
                       Sent{"sm;"} + AheadOfThePollOut("FA00014250000;IF;")},
        TypedAheadCase{"FilterAfterM", false, "M", Chars("F24"),
                       Sent{"sm;"} + AheadOfThePollOut("FL007009;fl;IF;")},
        TypedAheadCase{"PitchAfterM", false, "M", Chars("P5"),
                       Sent{"sm;"} + AheadOfThePollOut("pt12;pt;IF;")},
        TypedAheadCase{"ChannelAfterM",
                       false,
                       "M",
                       {Fn(3), "1", "2"},
                       Sent{"sm;"} + AheadOfThePollOut("mc 12;fr2;;IF;")},
        // Typed in one go, the key behind what the entry takes was typed
        // before the entry's command left: not acted on.
        TypedAheadCase{"EntryThenKey", false, "M", Chars("A7.1\rX"),
                       Sent{"sm;"} + AheadOfThePollOut("FA00007100000;IF;"), true}),
    [](const testing::TestParamInfo<TypedAheadCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A send takes time on a real line (the port waits for its output queue to
// drain); what is typed meanwhile was typed after the command left and is
// the next key's, not stale type-ahead.
TEST(KeysWhileAnswersCome, KeysTypedWhileTheSendWaitsForTheLineAreKept) {
  struct Case {
    const char* name;
    Key first;
    std::string sent_first;  // the send during which `during` is typed
    Keys during;
    Sent sent;
  };
  // The instant radio's first answer is not an "IF" answer: "if;" goes out
  // first, then the poll again.
  const std::string recovery = "<no poll> if;";
  const Case cases[] = {
      {"IThenX", "I", "mx1;", {"X"}, {recovery, "", "mx1;IF;", "xt0;IF;"}},
      {"MThenEntry", "M", "sm;", Chars("A7.1\r"), {recovery, "", "sm;", "FA00007100000;IF;"}},
      {"F7ThenF7", Fn(7), "ru;", {Fn(7), Fn(7)}, {recovery, "", "ru;", "ru;ru;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.WithSimulatedRadio();
    const auto radio = s.port.far_end;
    bool typed = false;
    s.port.far_end = [&s, &c, &typed, radio](std::string_view bytes) {
      if (!typed && bytes.starts_with(c.sent_first)) {
        s.keyboard.typed.insert(s.keyboard.typed.end(), c.during.begin(), c.during.end());
        typed = true;
      }
      return radio(bytes);
    };
    StartWith(s, "", {c.first});
    s.Run();
    EXPECT_EQ(CommandsSent(s), c.sent);
  }
}

// A radio of the family without the passband commands answers them with
// its error reply: that ends the poll as well, so no key waits for the bound.
TEST(KeysWhileAnswersCome, ARadioAnsweringTheEdgesWithErrorRepliesHoldsNoKeyForTheBound) {
  Scenario s;
  s.radio.MutableState().has_passband = false;
  StartOnLateRadio(s);
  TypeBehindWhileAnswersWait(s, "I", {"L", "X"});
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(CommandsSent(s), (Sent{"mx1;IF;", "lk0;IF;", "xt1;IF;"}));
  EXPECT_EQ(s.polls_sent_unanswered, 0);
}

// At start-up the poll's first four answers each find no "IF" answer yet.
// The first recovery sends "if;" and then the poll again; the later ones
// send nothing while that poll is out, so no more polls queue in the radio,
// and the first key goes out once they are all answered.
TEST(KeysWhileAnswersCome, TheStartUpsRecoveryPollsOnceMoreAndQueuesNothingElse) {
  Scenario s;
  s.RadioAnswersLate();
  s.Type("1");
  s.RadioCatchesUp();  // FL, PT, SL, SH, then IF: four recoveries
  s.RadioCatchesUp();  // the answer to "if;"
  s.Press(Fn(4));
  s.Type("3");
  s.RadioCatchesUp();
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  const std::string poll(kPollSent);
  EXPECT_EQ(s.WritesAfterStartUp(), (Sent{poll, "if;", poll, "md3;IF;" + poll}));
  // The recovery's poll goes while "if;" is answered; the key's waits for all.
  EXPECT_EQ(s.polls_sent_unanswered, 1);
  EXPECT_EQ(s.radio.State().mode_a, 3);
}

// A text pasted while the radio answers comes in one read: its first key is
// taken, and the rest, typed with it and so before its command left, are
// thrown away, however long the paste.
TEST(KeysWhileAnswersCome, APastedTextSendsOnlyItsFirstKey) {
  Scenario s;
  StartOnLateRadio(s);
  s.Press("E");
  s.Then([&s] {
    for (int i = 0; i < 500; ++i) s.keyboard.typed.push_back(i % 2 ? "I" : "L");
  });
  s.RadioCatchesUp();
  s.RadioCatchesUp();
  s.Press("Z");  // typed once the pasted keys are done
  s.RadioCatchesUp();
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(CommandsSent(s), (Sent{"EIF;", "lk1;IF;", "id;IF;"}));
}

// A radio that stays silent holds no key for longer than its silence bound,
// and once it has let a poll go unanswered that long the keys are taken at
// once until it is heard again.
TEST(KeysWhileAnswersCome, ASilentRadioHoldsTheKeysOnceAndNeverForLongerThanItsBound) {
  Scenario s;
  s.RadioAnswersLate();
  s.Type("1");
  s.TimePasses();  // the start-up's poll: never answered
  s.Press(Fn(7));  // taken at once: no wait entered for its poll
  s.Press(Fn(8));
  s.RadioSends(sim::InformationAnswer(s.radio.State()));  // heard again
  s.Press(Fn(6));                                         // its poll is waited for once more
  s.TimePasses();
  s.Press("Z");
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  // Heard again, the radio first has its automatic information switched on.
  EXPECT_EQ(CommandsSent(s), (Sent{"ru;", "rc;", "<no poll> A", "<no poll> I", "<no poll> 1",
                                   "<no poll> ;", "rd;", "id;IF;"}));
  EXPECT_EQ(s.wait.answer_timeouts,
            (std::vector<std::chrono::milliseconds>{kSilenceBound, kSilenceBound}));
}

// The polls sent while the radio was silent are not waited for once it is
// heard again: the answer to the latest poll is enough.
TEST(KeysWhileAnswersCome, PollsSentToASilentRadioAreNotWaitedForLater) {
  Scenario s;
  s.RadioAnswersLate();
  s.Type("1");
  s.TimePasses();
  s.Press(Fn(7));
  s.Press(Fn(8));
  const std::string report = sim::InformationAnswer(s.radio.State());
  s.RadioSends(report);
  s.Press(Fn(6));
  s.RadioSends("FL007007;PT06;SL00;SH00;" + report);  // the answers to F6's poll only
  s.Press("Z");
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  // Heard again, the radio first has its automatic information switched on.
  EXPECT_EQ(CommandsSent(s), (Sent{"ru;", "rc;", "<no poll> A", "<no poll> I", "<no poll> 1",
                                   "<no poll> ;", "rd;", "id;IF;"}));
}

// A radio that answers something but never the end of the poll is given up
// the poll's bound after the wait began, and the next key is taken; it is
// not silent.
TEST(KeysWhileAnswersCome, APollAnsweredOnlyInPartIsGivenUpAfterTheBound) {
  Scenario s;
  StartOnLateRadio(s);
  s.Press("I");
  s.RadioSends("FL007007;PT06;");  // no SH, no closing IF
  s.TimePasses();
  s.Press("X");
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(CommandsSent(s), (Sent{"mx1;IF;", "xt0;IF;"}));
  // The wait for I's poll: until silence, then, once answers came, the bound.
  ASSERT_GE(s.wait.answer_timeouts.size(), 2u);
  EXPECT_EQ(s.wait.answer_timeouts[0], kSilenceBound);
  EXPECT_EQ(s.wait.answer_timeouts[1], kPollAnswerBound);
  EXPECT_FALSE(s.Text(12, 73, 8) == "NO RADIO");
}

}  // namespace
}  // namespace halverin::test
