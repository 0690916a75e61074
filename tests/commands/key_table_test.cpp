// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/key_script.h"
#include "support/scratch_dir.h"

namespace halverin::test {
namespace {

std::string Vfo(char function, char mode = '2', char txrx = '0') {
  IfParts parts;
  parts.function = function;
  parts.mode = mode;
  parts.txrx = txrx;
  return IfAnswer(parts);
}

// An "IF" answer from a radio on a memory channel, for the rows where F1 then "3" must reuse what
// was reported. The split digit and the channel both return in the command: channel "17" with
// split '1' gives "mr1 17;".
std::string OnChannel(const std::string& channel, char split) {
  IfParts parts;
  parts.function = '2';
  parts.channel = channel;
  parts.split = split;
  return IfAnswer(parts);
}

struct KeyCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique in the suite.
  const char* name;
  // Empty means that no answer comes before the keys, so the command is built with nothing known:
  // F1 then "3" then gives "mr ;" with neither split digit nor channel.
  std::string radio_first;  // an answer the radio sends before the keys
  Keys keys;
  // Includes the "IF;" that follows most commands. Rows for keys that return at once, such as F6
  // with "rd;", have none, so the text must be written out in full for each row.
  std::string sent;  // the command in front of the poll after the last key
};

// Read in test names and failures as the keys and the bytes they must send.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << KeysText(c.keys) << " -> " << BytesText(c.sent);
}

class KeyTable : public testing::TestWithParam<KeyCase> {};

// The whole key sequence of a row must end in a single send. F3, "4", "2" is three keys but one
// command, so a dialog that sent something on opening, or after its first digit, would fail the
// size check.
TEST_P(KeyTable, SendsTheRowsCommandAheadOfThePoll) {
  const KeyCase& c = GetParam();
  // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
  // CommandsFor presses the keys.
  InScratchDir cwd;  // the logbook and memory keys read and write files here
  const std::vector<std::string> sent = CommandsFor(c.radio_first, c.keys);
  // An assertion rather than an expectation, because the next line reads the first element and
  // must not run on an empty vector.
  ASSERT_EQ(sent.size(), 1u) << "one send per finished key";
  EXPECT_EQ(sent[0], c.sent);
}

// The key as text: a zero byte, then the scan code. Rows use it on both sides, as the key pressed
// and, where the key has no command to give, as the start of what is sent: Two(75) is expected
// back as those two characters followed by "IF;".
std::string Two(int scan_code) { return ExtendedKey(scan_code); }

// Every row of the key table, in its order, and the keys that have no row.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, KeyTable,
    testing::Values(
        KeyCase{"F1_VfoA", "", {Fn(1), "1"}, "fr0;IF;"},
        KeyCase{"F1_VfoB", "", {Fn(1), "2"}, "fr1;IF;"},
        KeyCase{"F1_MemoryChannel05", OnChannel("05", '0'), {Fn(1), "3"}, "mr0 05;fr2;IF;"},
        KeyCase{"F1_MemorySplit", OnChannel("17", '1'), {Fn(1), "3"}, "mr1 17;fr2;IF;"},
        // No channel known: no memory read with an empty channel goes out.
        KeyCase{"F1_MemoryBeforeAnyAnswer", "", {Fn(1), "3"}, "fr2;IF;"},
        KeyCase{"F2_VfoA", "", {Fn(2), "1"}, "ft0;IF;"},
        KeyCase{"F2_VfoB", "", {Fn(2), "2"}, "ft1;IF;"},
        KeyCase{"F2_Memory", "", {Fn(2), "3"}, "ft2;IF;"},
        KeyCase{"F2_IgnoresOtherKeys", "", {Fn(2), "0", "4", "\x1b", Fn(1), "2"}, "ft1;IF;"},
        KeyCase{"F3_42", "", {Fn(3), "4", "2"}, "mc 42;fr2;;IF;"},
        KeyCase{"F3_IgnoresALetter", "", {Fn(3), "a", "0", "7"}, "mc 07;fr2;;IF;"},
        KeyCase{"F3_99", "", {Fn(3), "9", Fn(3), "9"}, "mc 99;fr2;;IF;"},
        KeyCase{"F4_IgnoresXEscAnd7", "", {Fn(4), "x", "\x1b", "7", "3"}, "md3;IF;"},
        KeyCase{"F4_Lsb", "", {Fn(4), "0", "1"}, "md1;IF;"},
        KeyCase{"F4_Fsk", "", {Fn(4), "6"}, "md6;IF;"},
        KeyCase{"F5_FirstToggle", "", {Fn(5)}, "rt1;IF;"},
        KeyCase{"F6_ReturnsAtOnce", "", {Fn(6)}, "rd;"},
        KeyCase{"F7_ReturnsAtOnce", "", {Fn(7)}, "ru;"},
        KeyCase{"F8_ReturnsAtOnce", "", {Fn(8)}, "rc;"},
        KeyCase{"F9_FirstToggle", "", {Fn(9)}, "sc1;IF;"},
        KeyCase{"F10_Receiving", Vfo('0', '2', '0'), {Fn(10)}, "tx;IF;"},
        KeyCase{"F10_Transmitting", Vfo('0', '2', '1'), {Fn(10)}, "rx;IF;"},
        KeyCase{"F10_BeforeAnyAnswer", "", {Fn(10)}, Two(68) + "IF;"},
        KeyCase{"Equals_VfoA", Vfo('0', '3'), {"="}, "FB00014250000;fr1;md3;fr0;IF;"},
        KeyCase{"Equals_OnMemory", Vfo('2'), {"="}, "=IF;"},
        KeyCase{"A", "", Chars("A14.195\r"), "FA00014195000;IF;"},
        KeyCase{"a", "", Chars("a7.05\r"), "FA00007050000;IF;"},
        KeyCase{"B", "", Chars("B14.195\r"), "FB00014195000;IF;"},
        KeyCase{"b", "", Chars("b.5\r"), "FB00000500000;IF;"},
        KeyCase{"C_DumpWithoutTone",
                Vfo('0'),
                {"C", "D", "N"},
                "MW0 000000000000020008 ;MW0 000001425000020008 ;IF;"},
        KeyCase{"c_KeyedWithoutFrequency",
                Vfo('0'),
                {"c", "K", "\r", "3"},
                "MW0 000000000000030008 ;MW0 000001425000030008 ;IF;"},
        KeyCase{"D_MenuKeepsTheKey", "", {"D", "4"}, "DIF;"},
        KeyCase{"d_MenuKeepsTheKey", "", {"d", "4"}, "dIF;"},
        KeyCase{"F_24", "", Chars("F24"), "FL007009;fl;IF;"},
        KeyCase{"f_11", "", Chars("f11"), "FL002002;fl;IF;"},
        KeyCase{"F_IgnoresNine", "", Chars("F932"), "FL009005;fl;IF;"},
        KeyCase{"F_IgnoresFive", "", Chars("F543"), "FL010007;fl;IF;"},
        KeyCase{"I", "", {"I"}, "mx1;IF;"}, KeyCase{"i", "", {"i"}, "mx1;IF;"},
        KeyCase{"L", "", {"L"}, "lk1;IF;"}, KeyCase{"l", "", {"l"}, "lk1;IF;"},
        KeyCase{"M_ReturnsAtOnce", "", {"M"}, "sm;"}, KeyCase{"m_ReturnsAtOnce", "", {"m"}, "sm;"},
        KeyCase{"P_5", "", Chars("P5"), "pt12;pt;IF;"},
        KeyCase{"p_1", "", Chars("p1"), "pt02;pt;IF;"},
        KeyCase{"P_IgnoresSixAndZero", "", Chars("P603"), "pt06;pt;IF;"},
        KeyCase{"P_4", "", Chars("P4"), "pt08;pt;IF;"},
        KeyCase{"p_2", "", Chars("p2"), "pt04;pt;IF;"}, KeyCase{"S", "", {"S"}, "rm1;IF;"},
        KeyCase{"s", "", {"s"}, "rm1;IF;"}, KeyCase{"R", "", {"R"}, "rm;IF;"},
        KeyCase{"r", "", {"r"}, "rm;IF;"}, KeyCase{"T_NoToneKnown", "", {"T"}, "tn01;if;IF;"},
        KeyCase{"t_NoToneKnown", "", {"t"}, "tn38;if;IF;"},
        KeyCase{"U_MenuThenOnlyIf", "", {"U", "4"}, "IF;"},
        KeyCase{"u_MenuThenOnlyIf", "", {"u", "4"}, "IF;"},
        KeyCase{"V_ReturnsAtOnce", "", {"V"}, "vr;"}, KeyCase{"v_ReturnsAtOnce", "", {"v"}, "vr;"},
        KeyCase{"W_FineTuning", "", {"W"}, "fs1;IF;"},
        KeyCase{"w_FineTuning", "", {"w"}, "fs1;IF;"}, KeyCase{"X", "", {"X"}, "xt1;IF;"},
        KeyCase{"x", "", {"x"}, "xt1;IF;"}, KeyCase{"Z_IsFollowedByIf", "", {"Z"}, "id;IF;"},
        KeyCase{"z_IsFollowedByIf", "", {"z"}, "id;IF;"},
        KeyCase{"Up_OnMemory", Vfo('2'), {Two(72)}, "up;IF;"},
        KeyCase{"Down_OnMemory", Vfo('2'), {Two(80)}, "dn;IF;"},
        KeyCase{"Up_BeforeAnyAnswer", "", {Two(72)}, "up;IF;"},
        KeyCase{"Up_VfoA", Vfo('0'), {Two(72)}, "fa00014250010;IF;"},
        KeyCase{"Left", "", {Two(75)}, Two(75) + "IF;"},
        KeyCase{"Right", "", {Two(77)}, Two(77) + "IF;"},
        KeyCase{"PgDn", "", {Two(81)}, Two(81) + "IF;"},
        KeyCase{"PgUp", "", {Two(73)}, Two(73) + "IF;"},
        KeyCase{"AltT", "", {Two(20)}, Two(20) + "IF;"},
        KeyCase{"AltS", "", {Two(31)}, Two(31) + "IF;"},
        KeyCase{"AltE", "", Keys{Two(18)} + Chars("N0CALL\r59\r\r"), Two(18) + "IF;"},
        KeyCase{"AltV", "", {Two(47), "x"}, Two(47) + "IF;"},
        KeyCase{"AltA", "", {Two(30)}, Two(30) + "IF;"},
        KeyCase{"AltD_NoLogbookYet", "", {Two(32), "\x1b"}, Two(32) + "IF;"},
        // Keys without a row send their own characters.
        KeyCase{"E", "", {"E"}, "EIF;"}, KeyCase{"Semicolon_IsNotF1", "", {";"}, ";IF;"},
        KeyCase{"Enter", "", {"\r"}, "\rIF;"}, KeyCase{"Esc", "", {"\x1b"}, "\x1bIF;"},
        KeyCase{"Digit", "", {"7"}, "7IF;"}, KeyCase{"H_IsNotUp", "", {"H"}, "HIF;"},
        KeyCase{"K_IsNotLeft", "", {"K"}, "KIF;"}, KeyCase{"Home", "", {Two(71)}, Two(71) + "IF;"},
        KeyCase{"F11", "", {Two(133)}, Two(133) + "IF;"},
        KeyCase{"F12", "", {Two(134)}, Two(134) + "IF;"},
        // Modified keys have codes of their own, never the plain key's row.
        KeyCase{"ShiftF1_IsNotTheSourceDialog", "", {Two(84)}, Two(84) + "IF;"},
        KeyCase{"ShiftF6_IsNotF6", "", {Two(89)}, Two(89) + "IF;"},
        KeyCase{"CtrlUp_DoesNotTune", "", {Two(141)}, Two(141) + "IF;"},
        KeyCase{"CtrlLeft_KeepsTheStep", "", {Two(115)}, Two(115) + "IF;"},
        KeyCase{"AltF5_IsNotRit", "", {Two(108)}, Two(108) + "IF;"},
        KeyCase{"Alt1", "", {Two(120)}, Two(120) + "IF;"},
        KeyCase{"Alt0", "", {Two(129)}, Two(129) + "IF;"}),
    [](const testing::TestParamInfo<KeyCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Keys typed together are taken in order: F3 takes the digits typed with it
// and the "I" behind them is the next key.
// Keys typed together (one read) beyond what the first key's dialog takes
// were typed before its command left: thrown away, not acted on.
TEST(Dispatcher, KeysTypedTogetherBeyondWhatTheDialogTakesAreThrownAway) {
  Scenario s;
  s.Type("1");
  s.Then([&] { s.keyboard.typed = {Fn(3), "4", "2", "I"}; });
  s.Type("Z");
  s.Run();
  EXPECT_EQ(CommandsSent(s), (std::vector<std::string>{"mc 42;fr2;;IF;", "id;IF;"}));
}

// What is typed while a command's own view holds the screen (the shell
// here) is stale once the command leaves: thrown away before the send.
TEST(Dispatcher, KeysTypedDuringACommandsViewAreThrownAwayBeforeItsSend) {
  Scenario s;
  // Runs while the shell is open, so both keys are already in the buffer when the command returns.
  // It has to be set before Run starts the script.
  s.shell.during = [&s] { s.keyboard.typed = {"I", "L"}; };
  s.Type("1");
  s.Press(ExtendedKey(scan::AltS));
  s.Type("Z");
  s.Run();
  // The length is given because the text begins with a zero byte; built from the bare literal, the
  // string would be empty. Had the typed keys survived, "mx1;IF;" and "lk1;IF;" would stand
  // between the two sends.
  EXPECT_EQ(CommandsSent(s),
            (std::vector<std::string>{std::string("\0\x1f", 2) + "IF;", "id;IF;"}));
}

TEST(Dispatcher, KeysTypedBeforeTheDispatcherWaitsAreDiscarded) {
  Scenario s;
  // If this key were kept it would answer the port question, and the scripted "1" would reach the
  // dispatcher as a key without a row, adding a send of "1IF;".
  s.keyboard.typed = {"1"};  // typed before the port question: discarded
  s.Type("1");
  // Added from inside the script, once the dispatcher is already waiting, so this key counts as
  // fresh and must be taken.
  s.Then([&] { s.keyboard.typed.push_back("X"); });  // answers the wait
  s.Type("M");
  s.Run();
  EXPECT_EQ(CommandsSent(s), (std::vector<std::string>{"xt1;IF;", "sm;"}));
}

// The recovery from a missing status answer leaves the key wait and sends
// what is pending: nothing, not the last key's command again.
TEST(Dispatcher, AWaitLeftByTheRecoveryHasNothingPending) {
  Scenario s;
  StartWith(s, "", {"I"});
  s.RadioSends("FL007009;");
  s.Type("Z");
  s.Run();
  const std::string poll(kPollSent);
  // Heard again after its silence, the radio gets its automatic information
  // switched on with the next send.
  EXPECT_EQ(s.WritesAfterStartUp(),
            (std::vector<std::string>{poll, "mx1;IF;" + poll, "if;", "A", "I", "1", ";", poll,
                                      "id;IF;" + poll}));
}

// The key that opens the dialog is in the buffer together with its answer, so the answer is there
// before the dialog starts to wait. Each case then offers a different key, and the command shows
// which of the two was used.
TEST(Dispatcher, SourceAndModeDialogsDiscardTypeAheadTheOthersTakeIt) {
  struct Case {
    const char* name;
    Keys typed_together;
    // Pressed after the buffer is filled. The source and mode dialogs must use it: "fr0" comes
    // from this "1", where the buffered "2" would give "fr1". For the other dialogs it comes too
    // late to matter, since "4" and "2" already make channel 42.
    Key then;
    std::string sent;
  };
  const Case cases[] = {
      {"source", {Fn(1), "2"}, "1", "fr0;IF;"},
      {"mode", {Fn(4), "5"}, "2", "md2;IF;"},
      {"memory channel", {Fn(3), "4", "2"}, "9", "mc 42;fr2;;IF;"},
      {"filter", {Key("F"), "1", "3"}, "9", "FL002007;fl;IF;"},
      {"pitch", {Key("P"), "3"}, "9", "pt06;pt;IF;"},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.Type("1");
    s.Then([&] { PutInBuffer(s, c.typed_together); });
    s.Press(c.then);
    s.Run();
    ASSERT_FALSE(CommandsSent(s).empty());
    // Only the first send is compared: where the dialog took the buffered keys, the later "9" is
    // left over and goes to the dispatcher as a key of its own.
    EXPECT_EQ(CommandsSent(s)[0], c.sent) << c.name;
  }
}

// A key the dialog ignores sends the source and mode dialogs back to
// discarding; the others take what was typed with it.
TEST(Dispatcher, AfterAnIgnoredKeyOnlyTheSourceAndModeDialogsDiscardAgain) {
  // Here the dialog is already open and waiting when the buffer is filled, unlike the test above,
  // so the discard on opening is past and only the one after an ignored key can drop anything.
  struct Case {
    const char* name;
    Keys opening;
    Keys typed_together;  // the first of them is ignored
    // Completes the answer. In the source case "x" is ignored and "2" dropped, so "1" gives "fr0".
    // In the memory channel case "4" is kept and "2" makes it 42. In the pitch case "4" is already
    // enough and "9" is left over.
    Keys then;
    std::string sent;
  };
  const Case cases[] = {
      {"source", {Fn(1)}, {"x", "2"}, {"1"}, "fr0;IF;"},
      {"mode", {Fn(4)}, {"7", "5"}, {"2"}, "md2;IF;"},
      {"memory channel", {Fn(3)}, {"x", "4"}, {"2"}, "mc 42;fr2;;IF;"},
      {"filter", {"F"}, {"9", "1"}, {"3"}, "FL002007;fl;IF;"},
      {"pitch", {"P"}, {"0", "4"}, {"9"}, "pt08;pt;IF;"},
      {"frequency", {"A"}, {"x", "7"}, {"\r"}, "FA00007000000;IF;"},
  };
  for (const Case& c : cases) {
    Scenario s;
    // Starts the program and presses the opening key by itself, before the buffer is filled.
    StartWith(s, "", c.opening);
    s.Then([&] { PutInBuffer(s, c.typed_together); });
    for (const Key& key : c.then) s.Press(key);
    s.Run();
    // Stops the test before the first element of an empty vector is read, as when a dialog is
    // still waiting for a key that was wrongly dropped.
    ASSERT_FALSE(CommandsSent(s).empty()) << c.name;
    EXPECT_EQ(CommandsSent(s)[0], c.sent) << c.name;
  }
}

}  // namespace
}  // namespace halverin::test
