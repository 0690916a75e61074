// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/line_entry.h"

#include <gtest/gtest.h>

#include "radio/reception.h"
#include "support/key_script.h"

namespace halverin::test {
namespace {

// Feeds scripted keys to LineEntryQuestion and LineEntryLine and checks the text they return, the
// cells they paint and where the cursor ends. Entry queues the keys on a Scenario before the call
// under test, which then works through them. Checks queued with Then run at their place among the
// keys, while the call is still in progress, so they see the half-edited line. Rows and columns
// count from 1, and the screen is 25 rows of 80 columns.
const Key kLeft = ExtendedKey(scan::Left);
const Key kRight = ExtendedKey(scan::Right);
const Key kHome = ExtendedKey(scan::Home);
const Key kEnd = ExtendedKey(scan::End);
const Key kDel = ExtendedKey(scan::Del);
const Key kEsc = "\x1b";
const Key kBackspace = "\b";
const Key kEnter = "\r";

// A program on the doubles with the cursor placed and the colours set, as a
// dialog leaves them before it asks.
struct Entry {
  // Keys have to be queued before the call under test, since that call takes them from the script.
  // A test can still move the cursor, change the colours or queue more between construction and
  // the call.
  explicit Entry(const Keys& keys, int row = 2, int col = 1) {
    s.screen.Locate(row, col);
    s.screen.Color(15, 3);
    for (const Key& key : keys) s.Press(key);
  }
  // Has to stay declared before p: members are initialised in declaration order, and p is built
  // from s.io.
  Scenario s;
  Program p{s.io, ProgramState{}};
};

// The letter depends only on the position, so a lost or shifted character shows up in a
// comparison. Index 25 gives 'z' and index 26 gives 'a' again.
std::string Letters(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += static_cast<char>('a' + i % 26);
  return out;
}

void ExpectCursor(const Scenario& s, int row, int col) {
  EXPECT_EQ(s.screen.CursorRow(), row);
  EXPECT_EQ(s.screen.CursorCol(), col);
}

TEST(LineEntryPrompt, QuestionWrittenAtTheCursorInTheCurrentColours) {
  Entry e(Chars("abc\r"), 2, 5);
  // Replaces the 15 on 3 set by Entry, so the cells match only if the colours current at the call
  // are used.
  e.s.screen.Color(14, 1);
  EXPECT_EQ(LineEntryQuestion(e.p, " NAME "), "abc");
  const std::string shown = " NAME ? abc";
  EXPECT_EQ(e.s.Text(2, 5, static_cast<int>(shown.size())), shown);
  // The prompt's 6 characters, the added "? " and the 3 typed make 11 cells, columns 5 to 15, with
  // column 5 holding shown[0]. Columns 4 and 16 must stay untouched.
  for (int col = 5; col < 5 + static_cast<int>(shown.size()); ++col)
    EXPECT_EQ(e.s.At(2, col), (Cell{static_cast<unsigned char>(shown[col - 5]), 14, 1})) << col;
  EXPECT_EQ(e.s.At(2, 4), Cell{}) << "nothing before the cursor";
  EXPECT_EQ(e.s.At(2, 5 + static_cast<int>(shown.size())), Cell{}) << "nothing behind the line";
  ExpectCursor(e.s, 3, 1);
}

TEST(LineEntryPrompt, LineFormWritesThePromptUnchanged) {
  Entry e(Chars("x\r"), 13, 1);
  EXPECT_EQ(LineEntryLine(e.p, " NOTES : "), "x");
  // The prompt is 9 characters long, so the typed x lands in column 10. The eleventh cell read is
  // the blank behind it, and no "? " has been added.
  EXPECT_EQ(e.s.Text(13, 1, 11), " NOTES : x ");
  EXPECT_EQ(e.s.At(13, 10), (Cell{'x', 15, 3}));
  ExpectCursor(e.s, 14, 1);
}

struct EditCase {
  // Also becomes the suffix of the test's name, so it must be unique in its suite and made of
  // letters and digits without blanks.
  const char* name;
  Keys keys;  // Enter follows
  std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEntryEditing : public testing::TestWithParam<EditCase> {};

// The screen shows exactly the line: what an edit took away is blanked.
TEST_P(LineEntryEditing, GivesAndShowsTheEditedLine) {
  Entry e(GetParam().keys + Keys{kEnter});
  EXPECT_EQ(LineEntryLine(e.p, "> "), GetParam().line);
  const std::string& line = GetParam().line;
  // Reads 20 cells from column 3, just behind "> ". A case's line may be at most 20 characters,
  // because 20 - line.size() is unsigned and would wrap round to a huge count.
  EXPECT_EQ(e.s.Text(2, 3, 20), line + std::string(20 - line.size(), ' '));
  ExpectCursor(e.s, 3, 1);
  // An entry that returned before the final Enter would leave keys in the script.
  EXPECT_TRUE(e.s.wait.script.empty());
}

// The cursor stands on a character and edits act around it. In DelAtTheCursor two Lefts after
// "abxc" put it on the x, which Del removes; in BackspaceInTheMiddle two Lefts after "axbc" put it
// on the b, and Backspace takes the x before it. The literal with \x01 is split because the c
// after it is a hex digit.
INSTANTIATE_TEST_SUITE_P(
    LineEntryKeys, LineEntryEditing,
    testing::Values(
        EditCase{"Plain", Chars("abc"), "abc"}, EditCase{"Empty", {}, ""},
        EditCase{"Backspace", Chars("abxy\b\bc"), "abc"},
        EditCase{"BackspaceAtTheStart", Keys{kBackspace} + Chars("bc") + Keys{kHome, kBackspace},
                 "bc"},
        EditCase{"LeftThenInsert", Chars("ac") + Keys{kLeft} + Chars("b"), "abc"},
        EditCase{"BackspaceInTheMiddle", Chars("axbc") + Keys{kLeft, kLeft, kBackspace}, "abc"},
        EditCase{"HomeThenInsert", Chars("bc") + Keys{kHome} + Chars("a"), "abc"},
        EditCase{"EndAfterHome", Chars("ab") + Keys{kHome, kEnd} + Chars("c"), "abc"},
        EditCase{"LeftStopsAtTheStart", Chars("bc") + Keys{kHome, kLeft} + Chars("a"), "abc"},
        EditCase{"RightStopsAtTheEnd", Chars("ab") + Keys{kRight} + Chars("c"), "abc"},
        EditCase{"RightAfterLeft", Chars("ac") + Keys{kLeft, kLeft, kRight} + Chars("b"), "abc"},
        EditCase{"DelAtTheCursor", Chars("abxc") + Keys{kLeft, kLeft, kDel}, "abc"},
        EditCase{"DelAtTheEnd", Chars("abc") + Keys{kDel}, "abc"},
        EditCase{"EscClearsTheLine", Chars("wrong") + Keys{kEsc} + Chars("abc"), "abc"},
        EditCase{"EscInTheMiddle", Chars("xyz") + Keys{kLeft, kEsc} + Chars("a"), "a"},
        EditCase{"ControlCharactersIgnored",
                 Chars("a\tb\x01"
                       "c\x7f\n"),
                 "abc"},
        EditCase{"OtherExtendedKeysIgnored",
                 Keys{"a", Fn(1), ExtendedKey(scan::Up), ExtendedKey(scan::Ins),
                      ExtendedKey(scan::AltE), "b"},
                 "ab"},
        EditCase{"CodePage437Characters", Chars("caf\x82 \xe1"), "caf\x82 \xe1"},
        EditCase{"CommasQuotesAndBlanksKept", Chars("  a, \"b\" ,c  "), "  a, \"b\" ,c  "}),
    [](const testing::TestParamInfo<EditCase>& param_info) {
      return std::string(param_info.param.name);
    });

struct FieldCase {
  const char* name;
  std::string typed;
  std::string field;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class LineEntryQuestionField : public testing::TestWithParam<FieldCase> {};

TEST_P(LineEntryQuestionField, TakesTheLineAsOneField) {
  Entry e(Chars(GetParam().typed + "\r"));
  EXPECT_EQ(LineEntryQuestion(e.p, "NAME "), GetParam().field);
  // Fifteen cells are the length of "Redo from start", which would stand on this row if the answer
  // had been refused.
  EXPECT_EQ(e.s.Text(3, 1, 15), std::string(15, ' ')) << "asked once";
}

// A comma inside quotes belongs to the field, and one followed by blanks alone is accepted. Blanks
// outside the quotes are dropped, those inside are kept.
INSTANTIATE_TEST_SUITE_P(LineEntryTyped, LineEntryQuestionField,
                         testing::Values(FieldCase{"Plain", "abc", "abc"},
                                         FieldCase{"BlanksAtBothEndsDropped", "  ab c  ", "ab c"},
                                         FieldCase{"OnlyBlanks", "   ", ""},
                                         FieldCase{"Empty", "", ""},
                                         FieldCase{"QuotedWithAComma", "\"a,b\"", "a,b"},
                                         FieldCase{"QuotedKeepsItsBlanks", "  \" x \"  ", " x "},
                                         FieldCase{"NothingAfterTheComma", "abc, ", "abc"}),
                         [](const testing::TestParamInfo<FieldCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

class LineEntryQuestionRedo : public testing::TestWithParam<std::string> {};

TEST_P(LineEntryQuestionRedo, TextAfterACommaIsAskedAgainBelow) {
  const std::string refused = GetParam();
  // The second answer has blanks round it, so the result "ok" also shows that the repeated
  // question trims as the first does.
  Entry e(Chars(refused + "\r" + " ok \r"));
  EXPECT_EQ(LineEntryQuestion(e.p, "NAME "), "ok");
  // "NAME ? " is 7 cells and one blank is read behind the answer, hence 8 plus its length. The
  // refused text must still be standing there.
  EXPECT_EQ(e.s.Text(2, 1, 8 + static_cast<int>(refused.size())), "NAME ? " + refused + " ");
  EXPECT_EQ(e.s.Text(3, 1, 16), "Redo from start ");
  EXPECT_EQ(e.s.At(3, 1), (Cell{'R', 15, 3}));
  EXPECT_EQ(e.s.Text(4, 1, 12), "NAME ?  ok  ");
  ExpectCursor(e.s, 5, 1);
}

// Besides text after a comma, text after a closing quote is refused, as in "x" y, and so is an
// empty field followed by a comma and more text.
INSTANTIATE_TEST_SUITE_P(LineEntryTyped, LineEntryQuestionRedo,
                         testing::Values("a,b", "  a , b", "\"x\",y", "\"x\" y", ",b"));

// Each refusal takes two rows, one for the message and one for the next prompt. From row 2 the
// prompts stand on rows 2, 4 and 6 with the messages on 3 and 5, and the last Enter leaves the
// cursor on row 7.
TEST(LineEntryQuestion, AsksUntilOneFieldIsTyped) {
  Entry e(Chars("a,b\rc,d\re\r"));
  EXPECT_EQ(LineEntryQuestion(e.p, "Q"), "e");
  EXPECT_EQ(e.s.Text(3, 1, 15), "Redo from start");
  EXPECT_EQ(e.s.Text(5, 1, 15), "Redo from start");
  EXPECT_EQ(e.s.Text(6, 1, 4), "Q? e");
  ExpectCursor(e.s, 7, 1);
}

// However many refusals, "Redo from start" stands on the row above the prompt
// that asks again; once they reach the last row the asking starts again below
// the first question, on the rows as they were before it.
TEST(LineEntryQuestion, RedoFromStartStaysInSightPastTheLastRow) {
  // From row 2 the repeated prompts stand on even rows down to 24, from row 13 on odd rows down to
  // 25. From row 23 there is room for one repeated prompt alone, on row 25.
  for (const int first_row : {2, 13, 23}) {
    SCOPED_TRACE("first question on row " + std::to_string(first_row));
    Entry e({}, first_row);
    e.s.screen.Locate(25, 70);
    e.s.screen.Color(14, 1);
    e.s.screen.Print("legend");  // below the question: must come back as it was
    // Puts back the position and colours that writing the legend changed, so the question starts
    // on first_row.
    e.s.screen.Locate(first_row, 1);
    e.s.screen.Color(15, 3);
    int restarts = 0;
    // Thirty refusals of two rows each need more rows than the screen has, so the asking must
    // start again at least once from whichever first row.
    for (int refusal = 1; refusal <= 30; ++refusal) {
      for (const Key& key : Chars("a,b\r")) e.s.Press(key);
      // Runs inside LineEntryQuestion once the refused answer has been dealt with and the next
      // prompt is up. An ASSERT that fails here leaves this callback but not the test.
      e.s.Then([&e, &restarts, first_row] {
        const int row = e.s.screen.CursorRow();
        ASSERT_GT(row, first_row + 1);
        EXPECT_EQ(e.s.Text(row - 1, 1, 15), "Redo from start") << "prompt on row " << row;
        EXPECT_EQ(e.s.Text(row, 1, 3), "Q? ");
        EXPECT_EQ(e.s.screen.CursorCol(), 4);
        // A prompt two rows below the first question means the asking has just begun there, either
        // after the first refusal or after starting again. The rows below are checked at these
        // moments alone.
        if (row != first_row + 2) return;
        ++restarts;
        for (int below = row + 1; below <= 24; ++below)
          EXPECT_EQ(e.s.Text(below, 1, 80), std::string(80, ' ')) << "row " << below;
        // With first_row 23 the prompt itself is on row 25, so the loop above has no rows to check
        // and the legend is left out.
        if (row < 25) {
          EXPECT_EQ(e.s.At(25, 70), (Cell{'l', 14, 1}));
        }
      });
    }
    for (const Key& key : Chars("ok\r")) e.s.Press(key);
    EXPECT_EQ(LineEntryQuestion(e.p, "Q"), "ok");
    EXPECT_EQ(e.s.Text(first_row, 1, 6), "Q? a,b");
    // The first refusal is counted too, so more than one is needed to show that the asking really
    // started again.
    EXPECT_GT(restarts, 1);
  }
}

// A terminal of 24 rows leaves the screen's last row out: the asking starts
// again below the first question before a prompt would stand there. A refused
// answer of two rows puts the prompts on odd rows, where one would otherwise
// follow a "Redo from start" on row 24.
TEST(LineEntryQuestion, OnATerminalOfTwentyFourRowsNoPromptIsAskedOnTheLastRow) {
  for (const int shown : {24, 25}) {
    SCOPED_TRACE(std::to_string(shown) + " rows shown");
    Entry e({});
    e.s.screen.SetShownRows(shown);
    int lowest = 0;
    const auto note_row = [&e, &lowest] { lowest = std::max(lowest, e.s.screen.CursorRow()); };
    // "Q? " and 82 typed characters fill 85 cells, so the answer runs from row 2 onto row 3. The
    // message then takes row 4 and the next prompt row 5.
    for (const Key& key : Chars(Letters(80) + ",b\r")) e.s.Press(key);
    for (int refusal = 1; refusal <= 20; ++refusal) {
      // Queued ahead of each answer, so the row is noted while the prompt is waiting and before
      // the answer moves the cursor on.
      e.s.Then(note_row);
      for (const Key& key : Chars("a,b\r")) e.s.Press(key);
    }
    e.s.Then(note_row);
    for (const Key& key : Chars("ok\r")) e.s.Press(key);
    EXPECT_EQ(LineEntryQuestion(e.p, "Q"), "ok");
    // Equality tests both sides: no prompt went below the last row shown, and the rows down to it
    // were used before starting again.
    EXPECT_EQ(lowest, shown) << "the lowest row a prompt was asked on";
  }
}

// "> " takes columns 1 and 2, so "abc" fills 3 to 5 and the cursor waits in 6. Inserting x at Home
// moves it to column 4, and End then finds the four-character line ending before column 7.
TEST(LineEntryCursor, FollowsTheEditsOnTheScreen) {
  Entry e(Chars("abc"));
  e.s.Then([&] { ExpectCursor(e.s, 2, 6); });
  e.s.Press(kLeft).Then([&] { ExpectCursor(e.s, 2, 5); });
  e.s.Press(kHome).Then([&] { ExpectCursor(e.s, 2, 3); });
  e.s.Press("x").Then([&] {
    EXPECT_EQ(e.s.Text(2, 1, 7), "> xabc ");
    ExpectCursor(e.s, 2, 4);
  });
  e.s.Press(kEnd).Then([&] { ExpectCursor(e.s, 2, 7); });
  e.s.Press(kEnter);
  EXPECT_EQ(LineEntryLine(e.p, "> "), "xabc");
}

TEST(LineEntryLength, At255CharactersFurtherCharactersAreDropped) {
  const std::string typed = Letters(300);
  // Of the first 260 characters 5 are dropped, and so is the X at Home because the line is full.
  // Backspace leaves 254, so of the last 40 only typed[260] fits. It is an 'a' where the character
  // it replaces was a 'u', which tells the two apart.
  Entry e(Chars(typed.substr(0, 260)) + Keys{kHome} + Chars("X") + Keys{kEnd, kBackspace} +
          Chars(typed.substr(260) + "\r"));
  // The first 255 go in; at the cap nothing goes in, after Backspace one more.
  EXPECT_EQ(LineEntryLine(e.p, "> "), typed.substr(0, 254) + typed[260]);
}

// The line goes on at the start of the next row as the screen's writes do:
// "> " and 255 characters from row 2 fill rows 2 to 4 and 17 cells of row 5.
TEST(LineEntryLength, ALongLineWrapsOntoTheRowsBelow) {
  const std::string line = Letters(255);
  Entry e(Chars(line + "\r"));
  EXPECT_EQ(LineEntryLine(e.p, "> "), line);
  EXPECT_EQ(e.s.Text(2, 1, 80), "> " + line.substr(0, 78));
  EXPECT_EQ(e.s.Text(3, 1, 80), line.substr(78, 80));
  EXPECT_EQ(e.s.Text(4, 1, 80), line.substr(158, 80));
  // The 17 characters left from index 238 and one blank behind them.
  EXPECT_EQ(e.s.Text(5, 1, 18), line.substr(238) + " ");
  EXPECT_EQ(e.s.At(5, 17).bg, 3);
  ExpectCursor(e.s, 6, 1);
}

TEST(LineEntryLength, EditsAcrossTheRowEndRedrawBothRows) {
  // Of the 80 letters 78 fit beside the prompt and two go onto row 3. Two Dels at the start leave
  // 78, ending exactly in column 80, so End puts the cursor at the start of row 3.
  Entry e(Chars(Letters(80)) + Keys{kHome, kDel, kDel, kEnd});
  e.s.Then([&] {
    EXPECT_EQ(e.s.Text(2, 3, 78), Letters(80).substr(2, 78));
    EXPECT_EQ(e.s.Text(3, 1, 2), "  ") << "the two cells the line left are blanked";
    ExpectCursor(e.s, 3, 1);
  });
  e.s.Press(kEnter);
  EXPECT_EQ(LineEntryLine(e.p, "> "), Letters(80).substr(2));
  // A line that ends in column 80 leaves no blank row below it.
  ExpectCursor(e.s, 3, 1);
}

TEST(LineEntryLength, OnTheLastRowTheScreenNeverScrolls) {
  Entry e(Chars(Letters(100) + "\r"), 25, 1);
  EXPECT_EQ(LineEntryLine(e.p, "> "), Letters(100));
  EXPECT_EQ(e.s.Text(25, 1, 10), "> " + Letters(8));
  // A scroll would have carried the prompt's row up to row 24, so untouched cells there show that
  // none took place. The 22 letters with no room on the screen are still returned.
  for (int col = 1; col <= kScreenCols; ++col) EXPECT_EQ(e.s.At(24, col), Cell{}) << col;
  EXPECT_EQ(e.s.screen.CursorRow(), 25);
}

// A line shortened until it ends in the screen's last cell: the blanks that
// erase what it no longer covers stop at the screen's end instead of landing
// on its last character.
TEST(LineEntryLength, AShortenedLineEndingInTheLastCellKeepsItsLastCharacter) {
  // With the two cells of "> " these 78 letters fill the 80 columns of the last row exactly.
  const std::string kept = Letters(78);
  for (const std::size_t extra : {1, 2, 5}) {
    Keys keys = Chars(Letters(78 + extra));
    for (std::size_t i = 0; i < extra; ++i) keys.push_back(kBackspace);
    keys.push_back(kEnter);
    Entry e(keys, 25, 1);
    EXPECT_EQ(LineEntryLine(e.p, "> "), kept) << extra;
    EXPECT_EQ(e.s.Text(25, 1, kScreenCols), "> " + kept) << extra;
  }
}

TEST(LineEntryReception, NoAnswerIsParsedWhileALineIsTyped) {
  Entry e(Chars("ab"));
  const std::string first = IfAnswer(IfParts{});
  const std::string second = IfAnswer(IfParts{.mode = '3'});
  e.s.port.Open('1');
  // Reception is armed before the typing starts, so the answers stay unread because a line is
  // being entered and not because reception was off.
  ArmReception(e.p);
  e.s.port.incoming = first;
  // The second answer arrives between "ab" and "c", in the middle of the line, while the first has
  // been waiting since before the call.
  e.s.RadioSends(second).Type("c\r");
  EXPECT_EQ(LineEntryLine(e.p, "> "), "abc");
  EXPECT_EQ(e.s.port.incoming, first + second) << "still waiting on the port";
  EXPECT_TRUE(e.p.state.radio.IfAnswer.empty());
}

// These keys go into the keyboard's own buffer and not the wait script. Zero waits shows that the
// buffer is emptied before the entry waits for anything.
TEST(LineEntryReception, KeysTypedAheadAreTaken) {
  Entry e({});
  for (const Key& key : Chars("ok\r")) e.s.keyboard.typed.push_back(key);
  EXPECT_EQ(LineEntryLine(e.p, "> "), "ok");
  EXPECT_EQ(e.s.wait.waits, 0);
}

}  // namespace
}  // namespace halverin::test
