// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place texts leave for the radio.
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// The status poll sent behind every pending command.
inline constexpr std::string_view kStatusPoll = "FL;PT;SL; SH;IF;";

void OpenRadioPort(Program& p);
void CloseRadioPort(Program& p);
// Writes the text as it stands, with no line end.
void SendToRadio(Program& p, std::string_view text);
// The main loop's send: a command (possibly empty) and the status poll in one
// write, counted as outstanding until answered. Any other source of commands
// sends through here too, once AwaitPollAnswers has returned.
void SendAheadOfPoll(Program& p, std::string_view command);
// The radio's replies to a command it did not take ("?", "E", "O", each
// ended by ";"): answers of their own.
bool IsErrorReply(std::string_view answer);
// "AI1;" as four writes of one character each, as the radio's interface
// takes it at start-up.
void SwitchAutoInformationOn(Program& p);
// The reply parser's part: counts a poll answered when its closing "IF"
// answer completes behind the two passband answers (or the error replies in
// their place). `answer` is the completed answer without its ";".
void NotePollAnswer(PollState& poll, std::string_view answer);

}  // namespace halverin
