// SPDX-License-Identifier: GPL-3.0-or-later
// Which keys count and which are thrown away, by when they were typed. The
// program takes no key while the radio answers the last command, so it reads
// keys as they come and tells them apart by their read: a key typed after the
// one taken (a later read) counts as if the program had taken that one at
// once; keys typed together with it (one read: a paste) or before it were
// typed before its command left, and go. Keys that land in the date-and-time
// pause or in the shell never count, nor those typed behind the key of a
// listing that fills the screen before it shows.
#include <gtest/gtest.h>

#include "screens/main_frame.h"
#include "simulator/answer_format.h"
#include "support/key_script.h"

namespace halverin::test {
namespace {

using Sent = std::vector<std::string>;
const Key kUp = ExtendedKey(scan::Up);
const Key kAltT = ExtendedKey(scan::AltT);
const Key kAltS = ExtendedKey(scan::AltS);
const Key kAltV = ExtendedKey(scan::AltV);
const Key kAltD = ExtendedKey(scan::AltD);

// One step of a case: keys typed together (one read), the radio catching up
// with what it was sent, or the time of a wait running out.
struct Typing {
  Keys keys;  // empty: the radio catches up, or with `time` the time passes
  bool time = false;
};
Typing Read(Keys keys) { return {std::move(keys)}; }
Typing Read(const Key& key) { return {Keys{key}}; }
const Typing kAnswers{};
const Typing kTimePasses{{}, true};

struct KeyCase {
  const char* name;
  std::vector<Typing> typed;  // the first read is taken at once; the later
                              // ones come while the radio has not answered
  Sent sent;                  // what reaches the radio, without the polls
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name << ":";
  for (const Typing& t : c.typed) {
    if (t.time)
      *os << " (time passes)";
    else if (t.keys.empty())
      *os << " (answers)";
    else
      *os << " [" << KeysText(t.keys) << "]";
  }
}

std::string Shown(const Sent& sent) {
  std::string text;
  for (const std::string& s : sent) text += " " + BytesText(s);
  return text;
}

class KeptOrThrownAway : public testing::TestWithParam<KeyCase> {};

TEST_P(KeptOrThrownAway, AsWhenTheyWereTyped) {
  const KeyCase& c = GetParam();
  Scenario s;
  s.radio.MutableState().vfo_a_hz = 14'250'000;
  s.RadioAnswersLate();
  s.Type("1");
  s.RadioSends(sim::InformationAnswer(s.radio.State()));
  s.RadioCatchesUp();
  for (const Typing& t : c.typed) {
    if (t.time)
      s.TimePasses();
    else if (t.keys.empty())
      s.RadioCatchesUp();
    else
      s.Paste(t.keys);
  }
  // Enough for every command the keys may send.
  for (int i = 0; i < 4; ++i) s.RadioCatchesUp();
  s.Run();
  const Sent sent = CommandsSent(s);
  EXPECT_EQ(sent, c.sent) << "sent:" << Shown(sent) << "\nwanted:" << Shown(c.sent);
  EXPECT_EQ(s.polls_sent_unanswered, 0);
}

const std::string kAltTSent = std::string("\0\x14", 2) + "IF;";
const std::string kAltSSent = std::string("\0\x1f", 2) + "IF;";
const std::string kAltVSent = std::string("\0\x2f", 2) + "IF;";
const std::string kAltDSent = std::string("\0\x20", 2) + "IF;";

INSTANTIATE_TEST_SUITE_P(
    Keys, KeptOrThrownAway,
    testing::Values(
        // A key typed after the one taken counts; one typed with it goes.
        KeyCase{"KeyAfterAKey_Kept", {Read("M"), Read("I")}, {"sm;", "mx1;IF;"}},
        KeyCase{"KeyWithAKey_Discarded", {Read(Chars("MI"))}, {"sm;"}},
        KeyCase{"KeyWithALaterKey_Discarded", {Read("M"), Read(Chars("IL"))}, {"sm;", "mx1;IF;"}},
        // The source and mode dialogs throw away the keys typed before their
        // own key and with it, never those typed after it.
        KeyCase{"ModeAnswerAfterF4_Kept",
                {Read("M"), Read(Fn(4)), Read("3")},
                Sent{"sm;"} + AheadOfThePollOut("md3;IF;")},
        KeyCase{"ModeAnswerWithF4_Discarded",
                {Read("M"), Read({Fn(4), "3"}), Read("5")},
                Sent{"sm;"} + AheadOfThePollOut("md5;IF;")},
        KeyCase{"ReceiveAnswerAfterF1_Kept",
                {Read(kUp), Read(Fn(1)), Read("2")},
                Sent{"fa00014250010;IF;"} + AheadOfThePollOut("fr1;IF;")},
        KeyCase{"ReceiveAnswerWithF1_Discarded",
                {Read(kUp), Read({Fn(1), "2"}), Read("1")},
                Sent{"fa00014250010;IF;"} + AheadOfThePollOut("fr0;IF;")},
        KeyCase{"TransmitAnswerAfterF2_Kept",
                {Read("M"), Read(Fn(2)), Read("2")},
                Sent{"sm;"} + AheadOfThePollOut("ft1;IF;")},
        // A wrong answer is thrown away with what was typed with it.
        KeyCase{"ModeAnswerWithAWrongOne_Discarded",
                {Read("M"), Read(Fn(4)), Read(Chars("x3")), Read("4")},
                Sent{"sm;"} + AheadOfThePollOut("md4;IF;")},
        // The memory-channel, filter and pitch dialogs take keys typed ahead.
        KeyCase{"ChannelDigitsWithF3_Kept",
                {Read("M"), Read({Fn(3), "1", "2"})},
                Sent{"sm;"} + AheadOfThePollOut("mc 12;fr2;;IF;")},
        KeyCase{"FilterAnswersWithF_Kept",
                {Read("M"), Read(Chars("F24"))},
                Sent{"sm;"} + AheadOfThePollOut("FL007009;fl;IF;")},
        // Keys typed together beyond what the dialog or the entry takes were
        // typed before its command left; typed after it, they count.
        KeyCase{"KeyWithTheChannelDigits_Discarded",
                {Read("M"), Read({Fn(3), "1", "2", "I"})},
                Sent{"sm;"} + AheadOfThePollOut("mc 12;fr2;;IF;")},
        KeyCase{"KeyAfterTheChannelDigits_Kept",
                {Read("M"), Read({Fn(3), "1", "2"}), Read("I")},
                Sent{"sm;"} + AheadOfThePollOut("mc 12;fr2;;IF;") + Sent{"mx1;IF;"}},
        KeyCase{"KeyWithTheEntry_Discarded",
                {Read("M"), Read(Chars("A7.1\rX"))},
                Sent{"sm;"} + AheadOfThePollOut("FA00007100000;IF;")},
        KeyCase{"KeyAfterTheEntry_Kept",
                {Read("M"), Read(Chars("A7.1\r")), Read("X")},
                Sent{"sm;"} + AheadOfThePollOut("FA00007100000;IF;") + Sent{"xt1;IF;"}},
        // Stepping presses behind the first are part of its command, of
        // whatever read; another key with them was typed before it left.
        KeyCase{"PressesOfASteppingKey_Kept",
                {Read("M"), Read({kUp, kUp}), Read(kUp)},
                {"sm;", "fa00014250030;IF;"}},
        KeyCase{"KeyWithPresses_Discarded",
                {Read("M"), Read({kUp, kUp, "I"})},
                {"sm;", "fa00014250020;IF;"}},
        // The date-and-time pause and the shell: keys typed behind their key
        // or during them never count; typed after the command left, they do.
        KeyCase{"KeyBehindAltT_Discarded",
                {Read("M"), Read(kAltT), Read("I"), kAnswers, kTimePasses},
                {"sm;", kAltTSent}},
        KeyCase{"KeyInTheAltTPause_Discarded",
                {Read("M"), Read(kAltT), kAnswers, Read("I"), kTimePasses},
                {"sm;", kAltTSent}},
        KeyCase{"KeyAfterTheAltTPause_Kept",
                {Read("M"), Read(kAltT), kAnswers, kTimePasses, Read("I")},
                {"sm;", kAltTSent, "mx1;IF;"}},
        KeyCase{"KeyBehindAltS_Discarded", {Read("M"), Read(kAltS), Read("I")}, {"sm;", kAltSSent}},
        // The session log and the logbook display answer only keys typed
        // once they show: those typed behind their key go; the key that ends
        // the view is its own; one typed after that counts.
        KeyCase{"KeysBehindAltV_Discarded",
                {Read("M"), Read(kAltV), Read("I"), Read("X"), kAnswers, Read("Z"), Read("L")},
                {"sm;", kAltVSent, "lk1;IF;"}},
        KeyCase{"KeysBehindAltD_Discarded",
                {Read("M"), Read(kAltD), Read("I"), kAnswers, Read("\x1b"), Read("L")},
                {"sm;", kAltDSent, "lk1;IF;"}}),
    [](const testing::TestParamInfo<KeyCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A key whose first step is a question is taken as soon as it is typed, as
// when the program waits for a key right after its send: the question shows
// while the radio still owes the last command's answers, and its answer,
// typed after it, reaches the radio.
TEST(KeysWhileTheRadioOwesAnswers, ADialogsQuestionShowsAtOnce) {
  struct Dialog {
    Key key;
    Key answer;
    std::string sent;
  };
  for (const Dialog& d : {Dialog{Fn(4), "3", "md3;IF;"}, Dialog{Fn(1), "2", "fr1;IF;"}}) {
    Scenario s;
    s.RadioAnswersLate();
    s.Type("1");
    s.RadioSends(sim::InformationAnswer(s.radio.State()));
    s.RadioCatchesUp();
    s.Paste({"M"});
    s.Paste({d.key});
    std::string prompt_row;
    bool answers_owed = false;
    s.Then([&] {
      prompt_row = s.Text(kPromptRow, 1, kScreenCols);
      answers_owed = !s.held_answers.empty();
    });
    s.Paste({d.answer});
    for (int i = 0; i < 4; ++i) s.RadioCatchesUp();
    s.Run();
    EXPECT_TRUE(answers_owed) << KeysText({d.key});
    EXPECT_NE(prompt_row, std::string(kScreenCols, ' ')) << KeysText({d.key}) << ": no question";
    const Sent sent = CommandsSent(s);
    EXPECT_EQ(sent, Sent{"sm;"} + AheadOfThePollOut(d.sent)) << Shown(sent);
  }
}

}  // namespace
}  // namespace halverin::test
