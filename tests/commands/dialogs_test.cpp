// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/key_script.h"

namespace halverin::test {
namespace {

constexpr char kTriangle = '\x11';

// Compares the whole text but the colours, 15 on 3, only at its first cell.
void ExpectOnPromptRow(const Scenario& s, int col, const std::string& text) {
  EXPECT_EQ(s.Text(13, col, static_cast<int>(text.size())), text);
  EXPECT_EQ(s.At(13, col).fg, 15);
  EXPECT_EQ(s.At(13, col).bg, 3);
}

// Cleared means blanks in the row's own background, 3, across all 80 columns. The foreground is
// left unchecked, as it does not show on a blank.
void ExpectPromptRowCleared(const Scenario& s) {
  EXPECT_EQ(s.Text(13, 1, 80), std::string(80, ' '));
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(s.At(13, col).bg, 3) << "col " << col;
}

// One dialog question: opening must lead exactly to it, including answers to any question before
// it, and answers must finish the dialog, including any question after it.
struct Question {
  const char* name;
  Keys opening;  // the keys that bring up the question
  int col;
  std::string text;
  Keys answers;  // the keys that end the dialog from there
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter when a
// case is listed or fails.
void PrintTo(const Question& c, std::ostream* os) {
  *os << KeysText(c.opening) << " asks at column " << c.col << ", answered by "
      << KeysText(c.answers);
}

class DialogQuestion : public testing::TestWithParam<Question> {};

TEST_P(DialogQuestion, IsAskedOnThePromptRowAndClearedAfterTheAnswer) {
  const Question& q = GetParam();
  Scenario s;
  // The keys and checks are queued here and played in order by Run, so each lambda sees the screen
  // as it stands between two keys.
  StartWith(s, "", q.opening);
  s.Then([&] { ExpectOnPromptRow(s, q.col, q.text); });
  for (const Key& key : q.answers) s.Press(key);
  s.Then([&] { ExpectPromptRowCleared(s); });
  s.Run();
  // A script with steps left over would mean that some checks never ran.
  EXPECT_TRUE(s.wait.script.empty());
}

// MemoryChannel opens with a digit already typed, so its text ends in the echoed 0. The filter
// dialog asks two questions: Filter883 stops at the first and needs two answers, while Filter455
// answers the first while opening.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogQuestion,
    testing::Values(
        Question{"Source",
                 {Fn(1)},
                 1,
                 " FUNCTION:  (1) VFO-A      (2) VFO-B      (3) MEMORY     ?",
                 {"1"}},
        Question{"MemoryChannel", {Fn(3), "0"}, 2, "MEMORY CHANNEL (Enter 2 Digits) ? :0", {"1"}},
        Question{"Mode",
                 {Fn(4)},
                 1,
                 " MODE:  (1) LSB     (2) USB     (3) CW     (4) FM     (5) AM     (6) FSK     ?",
                 {"2"}},
        Question{"Filter883",
                 {"F"},
                 2,
                 "8.83 I.F. : (1) NONE   (2) 2.7K   (3) 500 HZ   (4) 270 HZ  ?",
                 {"1", "1"}},
        Question{"Filter455",
                 {"F", "1"},
                 2,
                 "455 I.F. : (1) 12K   (2) 6K   (3) 2.7K   (4) 500 HZ  ?",
                 {"1"}},
        Question{"Pitch",
                 {"P"},
                 2,
                 "CW PITCH:  (1) 500 HZ   (2) 600 HZ   (3) 700 HZ   (4) 800 HZ   (5) 1000 HZ ?",
                 {"3"}}),
    [](const testing::TestParamInfo<Question>& param_info) {
      // The name becomes part of the test's name, so it must be unique and made of letters and
      // digits.
      return std::string(param_info.param.name);
    });

// Some questions clear the prompt row before they are written, the others
// write over whatever stands there: columns 79 and 80 lie beyond every question.
TEST(Dialogs, OnlySomeQuestionsClearThePromptRowFirst) {
  struct Case {
    Keys opening;
    bool clears;
  };
  const Case cases[] = {
      {{Fn(1)}, true},  {{Fn(2)}, true}, {{Fn(4)}, true}, {{"P"}, true},
      {{Fn(3)}, false}, {{"F"}, false},  {{"A"}, false},  {{"b"}, false},
  };
  for (const Case& c : cases) {
    Scenario s;
    StartWith(s, "", {});
    // Plants two letters in colours of their own before the dialog opens. If they are still there
    // afterwards, the question was written without clearing the row.
    s.Then([&] {
      s.screen.Locate(13, 79);
      s.screen.Color(14, 1);
      s.screen.Print("zz");
    });
    for (const Key& key : c.opening) s.Press(key);
    s.Then([&] {
      const Cell left = s.At(13, 79);
      // A cleared cell is a blank in 3 on 3; an untouched one keeps the planted z in 14 on 1.
      EXPECT_EQ(left, c.clears ? (Cell{' ', 3, 3}) : (Cell{'z', 14, 1})) << KeysText(c.opening);
    });
    s.Run();
    EXPECT_TRUE(s.wait.script.empty()) << KeysText(c.opening);
  }
}

TEST(FilterDialog, SecondQuestionReplacesTheWholeFirst) {
  Scenario s;
  StartWith(s, "", {"F", "2"});
  s.Then(
      [&] { EXPECT_EQ(s.Text(13, 57, 24), std::string(24, ' ')) << "rest of the first question"; });
  s.Run();
}

TEST(SourceDialog, TransmitSourceMarksItsRowAndBlanksTheOthers) {
  for (int answer = 1; answer <= 3; ++answer) {
    Scenario s;
    StartWith(s, "", {Fn(2), std::string(1, static_cast<char>('0' + answer))});
    s.Then([&] {
      for (int row = 4; row <= 6; ++row) {
        const Cell& cell = s.At(row, 59);
        // Answers 1 to 3 belong to rows 4 to 6, so answer 2 must put the marker in row 5 and blank
        // rows 4 and 6.
        if (row == 3 + answer) {
          EXPECT_EQ(cell, (Cell{kTriangle, 11, 0})) << "answer " << answer;
        } else {
          EXPECT_EQ(cell, (Cell{' ', 0, 0})) << "answer " << answer << " row " << row;
        }
      }
    });
    s.Run();
    EXPECT_TRUE(s.wait.script.empty());
  }
}

TEST(SourceDialog, ReceiveSourceBlanksEveryTransmitMarker) {
  for (const Key& answer : Keys{"1", "2", "3"}) {
    Scenario s;
    // The first two keys set a marker in row 6, so there is something to blank when the receive
    // source is chosen, whichever answer is given.
    StartWith(s, "", {Fn(2), "3", Fn(1), answer});
    s.Then([&] {
      for (int row = 4; row <= 6; ++row) EXPECT_EQ(s.At(row, 59), (Cell{' ', 0, 0})) << row;
    });
    s.Run();
    EXPECT_TRUE(s.wait.script.empty());
  }
}

TEST(MemoryChannelDialog, EchoesTheFirstDigitBehindTheQuestion) {
  Scenario s;
  // The letter and the function key are no digits and must be passed over, so 4 becomes the first
  // digit of the channel.
  StartWith(s, "", {Fn(3), "x", Fn(5), "4"});
  s.Then([&] {
    // The question is 35 characters long and starts in column 2, so it ends in column 36 and the
    // echo lands in column 37.
    EXPECT_EQ(s.At(13, 37), (Cell{'4', 15, 3}));
    EXPECT_EQ(s.At(13, 38).ch, ' ');
  });
  s.Type("2");
  s.Run();
  EXPECT_EQ(CommandsSent(s), std::vector<std::string>{"mc 42;fr2;;IF;"});
}

// An answer from the radio while a dialog waits wipes the prompt row and
// moves the cursor; the dialog puts its question back at once.
TEST(Dialogs, QuestionComesBackAfterAnAnswerWipedThePromptRow) {
  IfParts vfo;
  Scenario s;
  StartWith(s, IfAnswer(vfo), {Fn(3)});
  // This answer comes while no digit has been typed yet; the one further down comes between the
  // two digits.
  s.RadioSends(IfAnswer(vfo));
  s.Then([&] {
    ExpectOnPromptRow(s, 2, "MEMORY CHANNEL (Enter 2 Digits) ? :");
    EXPECT_EQ(s.screen.CursorCol(), 37) << "the echo goes behind the question";
  });
  s.Type("7");
  s.Then([&] {
    ExpectOnPromptRow(s, 2, "MEMORY CHANNEL (Enter 2 Digits) ? :7");
    EXPECT_EQ(s.At(13, 37), (Cell{'7', 15, 3}));
  });
  s.RadioSends(IfAnswer(vfo));
  // An ignored key must neither show on the row nor drop the 7 already entered: the 1 typed later
  // completes channel 71.
  s.Type("x");
  s.Then([&] { ExpectOnPromptRow(s, 2, "MEMORY CHANNEL (Enter 2 Digits) ? :7"); });
  s.Type("1");
  s.Run();
  EXPECT_EQ(CommandsSent(s), std::vector<std::string>{"mc 71;fr2;;IF;"});
}

TEST(Dialogs, ModeQuestionComesBackOnAnIgnoredKey) {
  Scenario s;
  StartWith(s, IfAnswer(IfParts{}), {Fn(4)});
  s.RadioSends(IfAnswer(IfParts{}));
  // 9 is not among the answers 1 to 6, so the dialog goes on waiting, and the 5 typed next still
  // sets the mode.
  s.Type("9");
  s.Then([&] {
    ExpectOnPromptRow(
        s, 1, " MODE:  (1) LSB     (2) USB     (3) CW     (4) FM     (5) AM     (6) FSK     ?");
  });
  s.Type("5");
  s.Run();
  EXPECT_EQ(CommandsSent(s), std::vector<std::string>{"md5;IF;"});
}

// The filter and pitch questions are not written again once an answer from
// the radio has wiped the prompt row, not even on an ignored key; the keys
// still answer them.
TEST(Dialogs, FilterAndPitchQuestionsStayWipedAfterAnAnswer) {
  // The opening keys lead up to the wiped question, ignored is a key that it does not accept, and
  // answers finish the dialog and lead to the one command in sent.
  struct Case {
    Keys opening;
    Key ignored;
    Keys answers;
    std::string sent;
  };
  // Both filter answers go into one command, three digits each: 2 then 4 gives 007 and 009, and 3
  // then 1 gives 009 and 002. In the second case the first answer is given before the wipe and
  // must survive it.
  const Case cases[] = {
      {{"F"}, "9", {"2", "4"}, "FL007009;fl;IF;"},
      {{"F", "3"}, "0", {"1"}, "FL009002;fl;IF;"},
      {{"P"}, "7", {"5"}, "pt12;pt;IF;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KeysText(c.opening));
    Scenario s;
    StartWith(s, IfAnswer(IfParts{}), c.opening);
    s.RadioSends(IfAnswer(IfParts{}));
    s.Then([&] { ExpectPromptRowCleared(s); });
    s.Press(c.ignored);
    // Checked again after the ignored key, because that is the moment when the mode and
    // memory-channel dialogs would show their question again.
    s.Then([&] { ExpectPromptRowCleared(s); });
    for (const Key& key : c.answers) s.Press(key);
    s.Run();
    EXPECT_EQ(CommandsSent(s), std::vector<std::string>{c.sent});
  }
}

}  // namespace
}  // namespace halverin::test
