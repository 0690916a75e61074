// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/error_handling.h"
#include "platform/failure.h"
#include "support/key_script.h"

namespace halverin::test {
namespace {

using Writes = std::vector<std::string>;
const std::string kPoll(kPollSent);
const Key kAltT = ExtendedKey(scan::AltT);
const std::string kFlBeforeAnyIf = "FL009003;";

std::string Polled(const std::string& command) { return command + kPoll; }

void ExpectPortDialog(const Scenario& s) {
  EXPECT_EQ(s.Text(12, 3, 76),
            " An I/O ERROR was detected in trying to initialize the Comport you selected.");
  EXPECT_EQ(s.Text(16, 23, 35), " Press C to continue or Q to quit. ");
}

// Where the status answer is found missing, the key's command or dialog is
// dropped, "if;" goes out alone and the next pass sends what the abandoned
// command had left pending. The key after that is the dispatcher's again.
struct AbandonedWait {
  const char* where;
  Keys keys;             // pressed before the radio's answer
  bool answer_with_key;  // the answer already waits when the key is taken
  std::string pending;   // sent in front of the poll after "if;"
};

TEST(MissingRadioState, EveryWaitItArisesInSendsWhatTheAbandonedCommandLeft) {
  const std::vector<AbandonedWait> cases{
      {"dispatcher's wait", {}, false, ""},
      {"mode dialog", {Fn(4)}, false, std::string("\0>", 2)},
      {"receive-source dialog", {Fn(1)}, false, "fr"},
      {"frequency entry", {"A", "1"}, false, "FA"},
      {"date-and-time pause", {kAltT}, true, std::string("\0\x14", 2)},
  };
  for (const AbandonedWait& c : cases) {
    SCOPED_TRACE(c.where);
    Scenario s;
    s.Type("1");
    if (c.answer_with_key) {
      s.Then([&s, &c] {
        s.keyboard.typed.assign(c.keys.begin(), c.keys.end());
        s.port.incoming += kFlBeforeAnyIf;
      });
    } else {
      for (const Key& key : c.keys) s.Press(key);
      s.RadioSends(kFlBeforeAnyIf);
    }
    s.Type("3");
    s.Run();
    // The start-up's poll went unanswered: heard at last, the radio gets its
    // automatic information switched on with the next send.
    EXPECT_EQ(s.WritesAfterStartUp(),
              (Writes{kPoll, "if;", "A", "I", "1", ";", Polled(c.pending), Polled("3IF;")}));
  }
}

TEST(MissingRadioState, TheRecoverysOwnSendTimingOutShowsThePortDialog) {
  Scenario s;
  s.Type("1");
  s.Then([&s] {
    s.port.cts_down = true;
    s.port.incoming += kFlBeforeAnyIf;
  });
  s.Then([&s] {
    ExpectPortDialog(s);
    EXPECT_FALSE(s.port.IsOpen());
  });
  s.Type("Q");
  EXPECT_EQ(s.Run(), 1);
  EXPECT_EQ(s.WritesAfterStartUp(), Writes{kPoll}) << "the \"if;\" never left";
}

// A failure while the port dialog waits is handled by the handling in
// force, which during start-up is the dialog again.
TEST(FailureInTheHandling, InsideThePortDialogDuringStartUpShowsTheDialogAgain) {
  Scenario s;
  s.port.missing = {'2'};
  s.Type("2");
  s.Then([&s] {
    s.screen.Color(0, 0);
    s.screen.Cls();
    throw Failure(FailureKind::Other, FailureSource::Program, "the keyboard failed");
  });
  s.Then([&s] { ExpectPortDialog(s); });
  s.Type("Q");
  EXPECT_EQ(s.Run(), 1);
}

// Whatever fails, also with an error of the standard library, the operation
// is skipped: the prompt row is wiped, the next unplaced output goes to row
// 13, column 2 in white on cyan, and the program goes on.
TEST(AnyOtherFailure, AStandardLibraryErrorInAKeyWaitIsSkippedAndTheRunGoesOn) {
  Scenario s;
  StartWith(s, IfAnswer(IfParts{}), {});
  s.Then([&s] {
    s.screen.Locate(13, 5);
    s.screen.Color(0, 7);
    s.screen.Print("left over");
    throw std::out_of_range("a fault in a command");
  });
  s.Then([&s] {
    for (int col = 1; col <= kScreenCols; ++col) ASSERT_EQ(s.At(13, col), (Cell{' ', 3, 3})) << col;
    EXPECT_EQ(s.screen.CursorRow(), 13);
    EXPECT_EQ(s.screen.CursorCol(), 2);
    EXPECT_EQ(s.screen.Fg(), 15);
    EXPECT_EQ(s.screen.Bg(), 3);
  });
  s.Type("I");
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  // The abandoned wait had nothing pending; then the key works as ever.
  EXPECT_EQ(CommandsSent(s), (Writes{"", "mx1;IF;"}));
}

// The main loop's send and the key are two operations: a send that fails
// and is skipped is not tried again, the key comes next.
TEST(AnyOtherFailure, ASkippedSendGoesOnToTheKey) {
  Scenario s;
  StartWith(s, IfAnswer(IfParts{}), {});
  s.Then([&s] { s.port.next_write_fails = FailureKind::Other; });
  s.Type("E");
  s.Then([&s] {
    EXPECT_EQ(s.screen.CursorRow(), 13);
    EXPECT_EQ(s.screen.CursorCol(), 2);
  });
  s.Type("I");
  s.Run();
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(CommandsSent(s), Writes{"mx1;IF;"});
}

// The dialog throws away what was typed ahead before every wait, also after
// a key it ignores: what was typed with that key goes too.
TEST(PortErrorDialog, DiscardsTheKeysTypedAheadBeforeEveryWait) {
  Scenario s;
  s.port.missing = {'2'};
  s.Then([&s] { s.keyboard.typed = {"2", "q"}; });  // "q" typed ahead of the dialog
  s.Then([&s] {
    ExpectPortDialog(s);
    s.keyboard.typed = {"x", "Q"};  // "Q" typed while "x" was being looked at
  });
  s.Type("c");
  s.Then([&s] { EXPECT_EQ(s.Text(5, 27, 9), " HALVERIN"); });
  s.Type("1").Type("q");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.port.events.front(), "open 2");
  EXPECT_EQ(s.port.writes.back(), kPoll) << "the port chosen after C works";
}

// A radio that stops taking characters in the middle of a run: the dialog,
// then "C" starts from the introduction with the port closed.
TEST(PortErrorDialog, TimeOutMidRunOffersThePortQuestionAgain) {
  Scenario s;
  StartWith(s, IfAnswer(IfParts{}), {});
  s.Then([&s] { s.port.cts_down = true; });
  s.Type("E");
  s.Then([&s] {
    ExpectPortDialog(s);
    EXPECT_EQ(s.At(12, 4), (Cell{'A', 15, 0}));
    EXPECT_FALSE(s.port.IsOpen());
  });
  s.Type("C");
  s.Then([&s] {
    s.port.cts_down = false;
    EXPECT_EQ(s.Text(22, 3, 22), " Which Comport is your");
    EXPECT_FALSE(s.port.IsOpen());
  });
  s.Type("3");
  s.Run();
  EXPECT_EQ(s.port.events[s.port.events.size() - 8], "open 3");
  EXPECT_EQ(s.port.writes.back(), kPoll);
}

}  // namespace
}  // namespace halverin::test

namespace halverin::test {
namespace {

const std::string kWaitingLine(" Waiting for the device to come back: then the program goes on. ");

// The device of port 3 is lost in the middle of a run (the line hangs up):
// what stands at its path afterwards, look by look, until the dialog decides.
struct LostDevice {
  const char* name;
  std::vector<DeviceAtPath> looks;  // what each of the dialog's looks finds
  bool resumes;                     // on port 3 by itself after the last look
};

void PrintTo(const LostDevice& c, std::ostream* os) { *os << c.name; }

class DeviceComingBack : public testing::TestWithParam<LostDevice> {};

TEST_P(DeviceComingBack, ResumesOnTheSamePortExactlyWhenTheDeviceIsThereAgain) {
  const LostDevice& c = GetParam();
  Scenario s;
  s.Type("3").RadioSends(IfAnswer(IfParts{}));
  s.Then([&s] {
    s.port.hung_up = true;
    s.port.device = DeviceAtPath::Gone;
  });
  std::size_t events_at_dialog = 0;
  bool intro_again = false;
  s.Then([&] {
    ExpectPortDialog(s);
    EXPECT_EQ(s.Text(18, 9, 64), kWaitingLine);
    EXPECT_EQ(s.At(18, 10), (Cell{'W', 7, 0}));
    events_at_dialog = s.port.events.size();
    s.port.hung_up = false;
    s.port.on_open = [&](char) {
      intro_again = intro_again || s.Text(22, 3, 22) == " Which Comport is your";
    };
  });
  for (const DeviceAtPath look : c.looks) s.Then([&s, look] { s.port.device = look; });
  EXPECT_EQ(s.Run(), -1);
  ASSERT_GT(events_at_dialog, 0u);
  const std::vector<std::string> after(s.port.events.begin() + events_at_dialog,
                                       s.port.events.end());
  if (!c.resumes) {
    EXPECT_TRUE(after.empty()) << after.front();
    ExpectPortDialog(s);
    return;
  }
  EXPECT_TRUE(intro_again) << "the introduction screen, as after C";
  // The start-up's test opening, its working opening, "AI1;" and the poll.
  const std::vector<std::string> expected{"open 3",  "close",   "open 3",  "write A",
                                          "write I", "write 1", "write ;", "write " + kPoll};
  EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    PortErrorDialog, DeviceComingBack,
    testing::Values(
        LostDevice{"NewDeviceAtThePath", {DeviceAtPath::New}, true},
        LostDevice{"SameDeviceBackAfterItWasGone", {DeviceAtPath::Gone, DeviceAtPath::Same}, true},
        LostDevice{"StillGone", {DeviceAtPath::Gone, DeviceAtPath::Gone}, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A radio that stops taking characters (clear-to-send down): the dialog
// opens the port once a second to read the line and, once the radio raises
// it again, starts again on the same port by itself, as C and the digit
// would. A port without modem lines (a pty) has nothing to read: the dialog
// says nothing of waiting and stays until the operator answers.
struct TimedOut {
  const char* name;
  bool modem_lines;
  std::vector<bool> looks;  // clear-to-send at each of the dialog's looks
  bool resumes;
};

void PrintTo(const TimedOut& c, std::ostream* os) { *os << c.name; }

class RadioTakingCharactersAgain : public testing::TestWithParam<TimedOut> {};

TEST_P(RadioTakingCharactersAgain, ResumesOnTheSamePortExactlyWhenItDoes) {
  const TimedOut& c = GetParam();
  Scenario s;
  s.port.has_modem_lines = c.modem_lines;
  s.Type("3").RadioSends(IfAnswer(IfParts{}));
  s.Then([&s] { s.port.cts_down = true; });
  s.Type("E");
  bool intro_again = false;
  std::size_t writes_at_dialog = 0;
  s.Then([&] {
    ExpectPortDialog(s);
    const std::string waiting =
        c.modem_lines ? std::string(kWaitingForRadio) : std::string(kWaitingForRadio.size(), ' ');
    EXPECT_EQ(s.Text(18, 3, static_cast<int>(kWaitingForRadio.size())), waiting);
    writes_at_dialog = s.port.writes.size();
    s.port.on_open = [&](char) {
      intro_again = intro_again || s.Text(22, 3, 22) == " Which Comport is your";
    };
  });
  for (const bool raised : c.looks) s.Then([&s, raised] { s.port.cts_down = !raised; });
  s.TimePasses();
  EXPECT_EQ(s.Run(), -1);
  ASSERT_GT(writes_at_dialog, 0u);
  const std::vector<std::string> after(s.port.writes.begin() + writes_at_dialog,
                                       s.port.writes.end());
  if (!c.resumes) {
    EXPECT_TRUE(after.empty()) << after.front();
    ExpectPortDialog(s);
    return;
  }
  EXPECT_TRUE(intro_again) << "the introduction screen, as after C";
  EXPECT_EQ(s.port.events[s.port.events.size() - 8], "open 3") << "the same port";
  EXPECT_EQ(after, (std::vector<std::string>{"A", "I", "1", ";", kPoll}));
}

INSTANTIATE_TEST_SUITE_P(
    PortErrorDialog, RadioTakingCharactersAgain,
    testing::Values(TimedOut{"RaisedAtTheFirstLook", true, {true}, true},
                    TimedOut{"RaisedAtTheThirdLook", true, {false, false, true}, true},
                    TimedOut{"StaysDown", true, {false, false, false}, false},
                    TimedOut{"NoModemLines", false, {true, true}, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// While it waits for the device, C and Q are what they always are; Q, here
// and when no port could be opened at all, ends the run as a failure, while
// the main screen's Q ends it as a success.
struct DialogAnswer {
  const char* name;
  bool device_lost;
  Keys keys;  // at the dialog and after it
  int status;
};

void PrintTo(const DialogAnswer& c, std::ostream* os) { *os << c.name; }

class DialogAnswers : public testing::TestWithParam<DialogAnswer> {};

TEST_P(DialogAnswers, EndTheRunWithTheirStatus) {
  const DialogAnswer& c = GetParam();
  Scenario s;
  s.port.missing = {'2'};
  if (c.device_lost) {
    s.Type("1").RadioSends(IfAnswer(IfParts{}));
    s.Then([&s] {
      s.port.hung_up = true;
      s.port.device = DeviceAtPath::Gone;
    });
    s.Then([&s] {
      EXPECT_EQ(s.Text(18, 9, 64), kWaitingLine);
      s.port.hung_up = false;
    });
  } else {
    s.Type("2");
  }
  for (const Key& key : c.keys) s.Press(key);
  EXPECT_EQ(s.Run(), c.status);
  EXPECT_TRUE(s.wait.script.empty());
}

INSTANTIATE_TEST_SUITE_P(
    PortErrorDialog, DialogAnswers,
    testing::Values(DialogAnswer{"QWithNoPortOpened", false, Chars("q"), 1},
                    DialogAnswer{"QWhileWaitingForTheDevice", true, Chars("Q"), 1},
                    DialogAnswer{"CWhileWaitingThenQOnTheMainScreen", true, Chars("C1Q"), 0},
                    DialogAnswer{"CThenAnotherPortThenQ", false, Chars("c1q"), 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace halverin::test

namespace halverin::test {
namespace {

TEST(PortTroubleLines, BreakAtTheLastBlankThatFitsAndCutAWordLongerThanALine) {
  const struct {
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"exactly 10", 10, {"exactly 10"}},
      {"one two three", 8, {"one two", "three"}},
      {"one  two", 4, {"one", "two"}},  // the blanks at a break are dropped
      {"/dev/serial/by-id/usb-FTDI", 10, {"/dev/seria", "l/by-id/us", "b-FTDI"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrappedAt(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace halverin::test
