// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting for keys. Reception runs between the reads, so answers from the
// radio are shown while the operator thinks; the wait itself sleeps in poll().
#include <chrono>
#include <functional>
#include <optional>

#include "core/program.h"

namespace halverin {

// The next key typed and not yet taken, kept keys first; nothing when none.
std::optional<Key> NextTypedKey(Program& p);
// Reads every key waiting on the keyboard into the kept keys, in order, as
// one read, so that no later discard of keys typed before them can lose them.
void KeepKeysTyped(Program& p);
// The key after the next one is kept when it is `key`: taken and true.
bool TakeIfNext(Program& p, const Key& key);
// A dialog's discard, and the one before each send: throws away the keys
// typed before the last key taken and those read with it (a paste), and what
// the keyboard holds unread; never the keys kept from a later read, typed
// after it while the program waited for the radio.
void DiscardTypeAhead(Program& p);
// Throws away every key typed so far, the kept ones too: keys that landed in
// a pause, a full-screen view or the shell, and those typed before a screen
// that asks afresh (the port question, the port's error screen).
void DiscardEveryKey(Program& p);
// Runs after answers from the radio were shown during a key wait, so a
// dialog can put back the question the status display wiped.
using AfterAnswers = std::function<void()>;

// Waits for one key; keys typed before are taken first.
Key WaitKey(Program& p, const AfterAnswers& after_answers = {});
// Waits for one key like WaitKey, or until a network client's set waits for
// the radio: then nothing. The one wait at which sets are taken.
std::optional<Key> WaitKeyOrSet(Program& p);
// Discards the keys typed ahead, then waits for a new one.
Key DiscardAndWaitKey(Program& p, const AfterAnswers& after_answers = {});
// A moment in which answers from the radio are still handled; keys typed
// meanwhile stay in the keyboard buffer.
void PauseWithReception(Program& p, std::chrono::milliseconds length);

// The longest wait for the rest of a poll's answers once the radio has
// answered some of it.
inline constexpr std::chrono::milliseconds kPollAnswerBound{1000};
// How long a tuning key's next command and its report's read
// ("fa00014195010;IF;", 17 characters at 4800 bit/s, 8N2) take to reach the
// radio: a pass may go that much before the poll's last answer is due, and
// the radio starts on the next poll only once it has sent that answer.
inline constexpr std::chrono::milliseconds kNextCommandLead{39};
// Until every poll sent is answered, handling answers meanwhile; keys typed
// meanwhile are kept, in order, for the next key reads, read as they come, so
// each keeps its place after the keys before it. A poll the radio has begun
// to answer is given up after kPollAnswerBound; while the radio answers
// nothing at all it may be slow, and it is waited for until it has answered
// nothing for kSilenceBound: then it is silent (the title bar says "NO
// RADIO"), and until it answers again nothing is waited for, so keys respond
// at once.
// sets_go: a network client's set that may go ends the wait too (it is
// answered by its own "IF" report, not the poll's).
// key_goes: a kept key for which it is true, first in line, ends the wait
// too: a key that needs no fresh report is taken as soon as it is typed.
using KeyGoes = bool (*)(const Key& key);
void AwaitPollAnswers(Program& p, bool sets_go = false, KeyGoes key_goes = nullptr);
// Whether a pass's poll may go now: none is owed, or the one owed owes only
// its closing report, which the radio sends before it reads the next text.
bool NextPollMayGo(const LineLedger& line, LineLedger::TimePoint now);

// One key, or a stepping key pressed again and again while the radio
// answered, folded into one.
struct KeyPress {
  Key key;
  int presses = 1;
};

// Keys typed while the radio answered the last command are taken one at a
// time, in the order typed. A stepping key pressed again right behind itself
// is one command of that many steps; any other key behind the first stays
// for the dialog or the entry the first one opens, or for the next command
// when it was typed after what the first one took.
// Nothing when, with no key typed, a network client's set comes first.
// key_goes: as for AwaitPollAnswers, a key taken without waiting for the
// last command's report.
std::optional<KeyPress> TakeKeyOrSet(Program& p, KeyGoes key_goes = nullptr);

}  // namespace halverin
