// SPDX-License-Identifier: GPL-3.0-or-later
// A radio that lets a poll go unanswered is said on the title bar's right
// end, in the bar's own colours, until it is heard again; nothing else on
// the screen changes for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "net/rig_server.h"
#include "simulator/answer_format.h"
#include "support/key_script.h"
#include "support/scenario.h"

namespace halverin::test {
namespace {

constexpr int kTitleRow = 12;
constexpr int kBarFg = 15, kBarBg = 1;

struct TitleBar {
  std::string text;
  bool in_bar_look = true;
  std::string other_rows;  // everything but the title bar
};

TitleBar Snapshot(const Scenario& s) {
  TitleBar bar;
  bar.text = s.Text(kTitleRow, 1, 80);
  for (int col = 1; col <= 80; ++col) {
    const Cell& c = s.At(kTitleRow, col);
    bar.in_bar_look = bar.in_bar_look && c.fg == kBarFg && c.bg == kBarBg;
  }
  for (int row = 1; row <= 25; ++row)
    if (row != kTitleRow) bar.other_rows += s.Text(row, 1, 80) + "\n";
  return bar;
}

std::string Bar(const std::string& right_end) {
  std::string bar = std::string(27, ' ') + "HALVERIN";
  return bar + std::string(80 - bar.size() - right_end.size(), ' ') + right_end;
}

struct SilenceCase {
  const char* name;
  bool with_server;
  std::string silent_end;  // the bar's right end while the radio is silent
  std::string heard_end;   // and once it answers
};

void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class RadioSilence : public testing::TestWithParam<SilenceCase> {};

// The start-up's poll goes unanswered (the bound passes), then the radio
// catches up with everything it owed.
TEST_P(RadioSilence, ShownOnceAPollGoesUnansweredAndGoneAtTheFirstAnswer) {
  const SilenceCase& c = GetParam();
  Scenario s;
  std::optional<RigServer> server;
  if (c.with_server) {
    server.emplace(ListenAddress{"127.0.0.1", 0});
    s.WithServer(*server);
  }
  TitleBar before, silent, heard;
  s.RadioAnswersLate();
  s.Type("1");
  s.Then([&] { before = Snapshot(s); });
  s.TimePasses();
  s.Then([&] { silent = Snapshot(s); });
  s.RadioCatchesUp();
  s.Then([&] { heard = Snapshot(s); });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(before.text, Bar(c.heard_end)) << "while the first poll may still be answered";
  EXPECT_EQ(silent.text, Bar(c.silent_end));
  EXPECT_TRUE(silent.in_bar_look);
  EXPECT_EQ(silent.other_rows, before.other_rows);
  EXPECT_EQ(heard.text, Bar(c.heard_end));
  EXPECT_TRUE(heard.in_bar_look);
}

INSTANTIATE_TEST_SUITE_P(TitleBar, RadioSilence,
                         testing::Values(SilenceCase{"alone", false, "NO RADIO", ""},
                                         SilenceCase{"beside the client count", true,
                                                     "NO RADIO NET 0", "NET 0"}),
                         [](const auto& param_info) {
                           return param_info.param.with_server ? "WithServer" : "WithoutServer";
                         });

// The device a silent radio hangs on is named beside "NO RADIO" when the bar
// has room for it, else once on the prompt row.
TEST(RadioSilence, NamesTheDeviceBesideItOrOnceOnThePromptRow) {
  const std::string long_path = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  const struct {
    const char* name;
    std::string path;
    std::string silent_end;
    std::string prompt_row;
  } cases[] = {
      {"fits", "/dev/ttyUSB0", "/dev/ttyUSB0 NO RADIO", ""},
      {"longest that fits", std::string(35, 'x'), std::string(35, 'x') + " NO RADIO", ""},
      {"too long", long_path, "NO RADIO", " NO RADIO: nothing answers on " + long_path},
  };
  for (const auto& c : cases) {
    Scenario s;
    s.port.device_path = c.path;
    std::string bar, prompt, bar_again, prompt_again;
    s.RadioAnswersLate();
    s.Type("1");
    s.TimePasses();
    s.Then([&] {
      bar = s.Text(kTitleRow, 1, 80);
      prompt = s.Text(13, 1, 80);
    });
    s.RadioCatchesUp();
    s.RadioAnswersLate();
    s.Type("I");
    // The recovery's poll (the radio's first answer was no "IF" answer) is
    // given up, the radio having answered; then I's poll goes unanswered.
    s.TimePasses();
    s.TimePasses();
    s.Then([&] {
      bar_again = s.Text(kTitleRow, 1, 80);
      prompt_again = s.Text(13, 1, 80);
    });
    EXPECT_EQ(s.Run(), -1);
    EXPECT_EQ(bar, Bar(c.silent_end)) << c.name;
    std::string shown = c.prompt_row;
    shown.resize(80, ' ');
    EXPECT_EQ(prompt, shown) << c.name;
    EXPECT_EQ(bar_again, bar) << c.name << ": silent again";
    EXPECT_EQ(prompt_again, std::string(80, ' ')) << c.name << ": named once only";
  }
}

// A radio that answers every poll is never said to be silent.
TEST(RadioSilence, NeverShownForARadioThatAnswers) {
  Scenario s;
  s.WithSimulatedRadio().Type("1").Type("I").Type("I");
  EXPECT_EQ(s.Run(), -1);
  EXPECT_EQ(s.Text(kTitleRow, 1, 80), Bar(""));
}

// The commands sent from the first key on (the start-up asks for the state
// until the radio's first "IF" answer comes ahead of its others).
std::vector<std::string> FromFirstKey(const Scenario& s, const std::string& first) {
  const std::vector<std::string> sent = CommandsSent(s);
  return {std::find(sent.begin(), sent.end(), first), sent.end()};
}

// The radio is switched off and on: it comes up with automatic information
// off. Heard again, it gets "AI1;" as at start-up with the next send, never
// from inside the reception check, and the display follows its dial again.
TEST(RadioHeardAgain, GetsAutomaticInformationBackBeforeTheNextPoll) {
  Scenario s;
  s.WithSimulatedRadio().Type("1");
  s.Then([&] { s.radio.SwitchOff(); });
  s.Type("I");  // its poll goes unanswered
  std::string while_off;
  s.Then([&] {
    while_off = s.Text(kTitleRow, 73, 8);
    s.radio.SwitchOn();
  });
  s.Type("X");  // answered: heard again
  std::string title_end, auto_info_before_z;
  s.Then([&] {
    title_end = s.Text(kTitleRow, 73, 8);
    auto_info_before_z = s.radio.State().auto_info ? "on" : "off";
  });
  s.Type("Z");  // "AI1;" goes with it
  s.Then([&] { s.port.incoming += s.radio.OperatorTurnsDial(5); });
  std::string followed;
  s.Then([&] { followed = s.Text(4, 48, 10); });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(while_off, "NO RADIO");
  EXPECT_EQ(title_end, "        ");
  EXPECT_EQ(auto_info_before_z, "off") << "nothing sent between keys";
  EXPECT_TRUE(s.radio.State().auto_info);
  EXPECT_EQ(followed, " 14.195.05") << "the dial turned at the radio is shown";
  EXPECT_EQ(FromFirstKey(s, "mx1;IF;"),
            (std::vector<std::string>{"mx1;IF;", "xt0;IF;", "<no poll> A", "<no poll> I",
                                      "<no poll> 1", "<no poll> ;", "id;IF;"}));
}

// A radio that answers all along gets "AI1;" only at start-up.
TEST(RadioHeardAgain, NotSentToARadioThatNeverFellSilent) {
  Scenario s;
  s.WithSimulatedRadio().Type("1").Type("I").Type("X").Type("Z");
  EXPECT_EQ(s.Run(), -1);
  EXPECT_EQ(FromFirstKey(s, "mx1;IF;"), (std::vector<std::string>{"mx1;IF;", "xt0;IF;", "id;IF;"}));
}

// Whether the radio is silent depends on how long it answers nothing, not on
// what else it sends: a slow radio that answers within the bound never is, a
// line that carries only noise, an answer without end or an echo of the
// commands is once the bound has passed. "AI1;" goes only after a silence,
// with the first send once the radio answers again.
struct ReplyCase {
  const char* name;
  std::chrono::milliseconds after;  // what the radio does, this long after the send
  std::string sends;                // empty: the answers it owes
  bool silent;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class SilenceBound : public testing::TestWithParam<ReplyCase> {};

TEST_P(SilenceBound, OnlyWhenTheRadioAnswersNothingForTheBound) {
  const ReplyCase& c = GetParam();
  Scenario s;
  s.RadioAnswersLate();
  s.Type("1");
  s.RadioSends(sim::InformationAnswer(s.radio.State()));
  s.RadioCatchesUp();
  s.Press("I");
  s.TimePasses(c.after);
  if (c.sends.empty()) {
    s.RadioCatchesUp();
  } else {
    s.RadioSends(c.sends);
  }
  s.TimePasses();  // the rest of the bound, if the wait goes on
  std::string title_end;
  s.Then([&] { title_end = s.Text(kTitleRow, 73, 8); });
  s.Press("X");
  s.RadioCatchesUp();  // everything owed comes
  s.Press("Z");
  s.RadioCatchesUp();
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.wait.script.empty());
  EXPECT_EQ(title_end, c.silent ? "NO RADIO" : "        ");
  const std::vector<std::string> ai_on{"<no poll> A", "<no poll> I", "<no poll> 1", "<no poll> ;"};
  std::vector<std::string> sent{"mx1;IF;", "xt0;IF;"};
  if (c.silent) sent.insert(sent.end(), ai_on.begin(), ai_on.end());
  sent.push_back("id;IF;");
  EXPECT_EQ(CommandsSent(s), sent);
  EXPECT_EQ(s.Text(kTitleRow, 73, 8), "        ") << "answered again";
  // The wait for I's poll never gave up before the radio answered.
  if (!c.silent) {
    EXPECT_EQ(s.polls_sent_unanswered, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SilenceBound,
    testing::Values(
        ReplyCase{"AnswersAfter900ms", std::chrono::milliseconds(900), "", false},
        ReplyCase{"AnswersAfter1200ms", std::chrono::milliseconds(1200), "", false},
        ReplyCase{"AnswersAfter2000ms", std::chrono::milliseconds(2000), "", false},
        ReplyCase{"AnswersAfter3000ms", std::chrono::milliseconds(3000), "", false},
        ReplyCase{"Noise", std::chrono::milliseconds(500), "\x13\x7f#$%;q&;\x01;", true},
        ReplyCase{"AnswerWithoutEnd", std::chrono::milliseconds(500), std::string(600, 'F'), true},
        ReplyCase{"EchoOfTheCommands", std::chrono::milliseconds(50), "mx1;IF;FL;PT;SL; SH;IF;",
                  true}),
    [](const testing::TestParamInfo<ReplyCase>& param_info) {
      return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace halverin::test
