// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Short scripts for the dispatcher's tests: start on port 1, let the radio
// report, press keys, and read back what went to the radio.
#include <string>
#include <string_view>
#include <vector>

#include "support/scenario.h"

namespace halverin::test {

// The status poll as the radio must see it behind every command.
inline constexpr std::string_view kPollSent = "FL;PT;SL; SH;IF;";

using Keys = std::vector<Key>;

Key Fn(int number);  // F1 to F10
// One key per character of the text.
Keys Chars(std::string_view text);
Keys operator+(Keys a, const Keys& b);

// Keys already in the keyboard buffer, as if typed in one go.
void PutInBuffer(Scenario& s, const Keys& keys);

// A scenario on port 1; the radio's answer, if any, arrives before the keys.
void StartWith(Scenario& s, std::string_view radio_first, const Keys& keys);
// The writes after start-up's first poll, each without the poll behind it;
// a write that does not end in the poll is kept whole and marked.
std::vector<std::string> CommandsSent(const Scenario& s);
// A key's command that went while the last poll was still being answered:
// alone at once, then the poll behind it once that one is answered.
std::vector<std::string> AheadOfThePollOut(const std::string& command);
// Start, report, press, run: the commands sent for the keys.
std::vector<std::string> CommandsFor(std::string_view radio_first, const Keys& keys);

// Keys as the operator knows them, for test names and failure messages:
// {F1, "3"} reads F1 "3", the keys of "A14.195" and Enter read "A14.195" Enter.
std::string KeysText(const Keys& keys);
// Wire bytes with the unprintable ones named: "<NUL><68>IF;" for F10's two
// characters and "IF;", "<CR>IF;" for Enter's.
std::string BytesText(std::string_view bytes);

}  // namespace halverin::test
