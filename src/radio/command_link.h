// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place texts leave for the radio.
#include <chrono>
#include <string>
#include <string_view>

#include "core/program.h"

namespace halverin {

// The status poll sent behind every pending command.
inline constexpr std::string_view kStatusPoll = "FL;PT;SL; SH;IF;";

void OpenRadioPort(Program& p);
void CloseRadioPort(Program& p);
// Writes the text as it stands, with no line end, and enters it in the
// line's ledger with the answers it asks for; its entry's number.
long SendToRadio(Program& p, std::string_view text, LineSource source = LineSource::Other,
                 const std::vector<ReportShows>& shows = {});
// The main loop's send: a command (possibly empty) and the status poll in one
// write, each its own entry in the ledger; the command's entry's number (0:
// none). Any other source of commands sends through here too, once
// AwaitPollAnswers has returned.
long SendAheadOfPoll(Program& p, std::string_view command, LineSource source = LineSource::Key,
                     const std::vector<ReportShows>& shows = {});
// The radio's replies to a command it did not take ("?", "E", "O", each
// ended by ";"): answers of their own.
bool IsErrorReply(std::string_view answer);
// The longest the radio may answer nothing while it owes an answer before
// it is taken for silent: its slowest reply (it "can often take over one
// second", 3 s allowed) and the line time of the answers behind it.
inline constexpr std::chrono::milliseconds kSilenceBound{4000};
// "AI1;" as four writes of one character each, as the radio's interface
// takes it at start-up.
void SwitchAutoInformationOn(Program& p);
// The reply parser's part: the completed answer (without its ";") goes to
// the ledger's entry it belongs to, if any. A real answer of the radio's, of
// anybody's, shows it is there.
LineLedger::Match NoteAnswer(Program& p, std::string_view answer);
// Whether the line would owe no poll's answers once the answers in `bytes`
// (received, not parsed yet) were taken: also when none is owed.
bool PollAnsweredWithin(LineLedger line, std::string_view bytes, LineLedger::TimePoint now);

}  // namespace halverin
