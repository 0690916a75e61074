// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/key_wait.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "radio/command_link.h"
#include "radio/reception.h"
#include "screens/client_count.h"

namespace halverin {
namespace {

bool ReceptionLive(const Program& p) { return p.state.reception_armed && p.io.port.IsOpen(); }

// The clients' count is taken at every check, so a change of it never keeps
// waking a wait, and a redrawn frame has it again before a key is awaited.
bool CheckReception(Program& p) {
  if (p.shared) ShowClientCount(p.io.screen, p.shared->TakeClientCount());
  return ReceptionCheck(p);
}

// Keys whose presses add up: each one moves the dial or the offset a step.
bool IsSteppingKey(const Key& key) {
  const int code = ScanCodeOf(key);
  return code == scan::Up || code == scan::Down || code == scan::F6 || code == scan::F7;
}

}  // namespace

std::optional<Key> NextTypedKey(Program& p) { return p.state.kept_keys.Take(p.io.keyboard); }

void KeepKeysTyped(Program& p) { p.state.kept_keys.Keep(p.io.keyboard); }

bool TakeIfNext(Program& p, const Key& key) { return p.state.kept_keys.TakeIfNext(key); }

void DiscardTypeAhead(Program& p) { p.state.kept_keys.DropStale(p.io.keyboard); }

void DiscardEveryKey(Program& p) { p.state.kept_keys.DropAll(p.io.keyboard); }

Key WaitKey(Program& p, const AfterAnswers& after_answers) {
  for (;;) {
    if (auto key = NextTypedKey(p)) return *key;
    if (CheckReception(p) && after_answers) after_answers();
    if (auto key = NextTypedKey(p)) return *key;
    p.io.wait.Wait(WaitFor{.keyboard = true, .serial = ReceptionLive(p), .timeout = std::nullopt});
  }
}

std::optional<Key> WaitKeyOrSet(Program& p) {
  const auto set_waits = [&p] { return p.shared && p.shared->HasSet(); };
  for (;;) {
    if (set_waits()) return std::nullopt;
    if (auto key = NextTypedKey(p)) return *key;
    CheckReception(p);
    if (auto key = NextTypedKey(p)) return *key;
    if (set_waits()) return std::nullopt;
    p.io.wait.Wait(WaitFor{.keyboard = true,
                           .serial = ReceptionLive(p),
                           .timeout = std::nullopt,
                           .requests = Requests::Taken});
  }
}

Key DiscardAndWaitKey(Program& p, const AfterAnswers& after_answers) {
  DiscardTypeAhead(p);
  return WaitKey(p, after_answers);
}

namespace {

// A radio that has answered since the wait began, but not to the poll's end,
// is given up after the bound; one that has answered nothing may only be
// slow, and is waited for until it has been silent for its bound.
// A radio that takes its time answers the rest as late as the first: the
// bound then follows what is still owed on the line and that reply time.
std::chrono::steady_clock::time_point PollDeadline(const PollState& poll, const LineLedger& line,
                                                   long answers_before,
                                                   std::chrono::steady_clock::time_point start) {
  const auto silent_at = poll.unanswered_since.value_or(start) + kSilenceBound;
  if (poll.answers_heard == answers_before) return silent_at;
  // When the last answer owed can have come at the earliest, as the texts
  // were sent: a bound that does not move on while answers trickle in.
  const auto owed = line.LastAnswerDue({}) + line.Lateness() + kPollAnswerBound;
  return std::min(std::max(start + kPollAnswerBound, owed), std::max(silent_at, owed));
}

}  // namespace

void AwaitPollAnswers(Program& p, bool sets_go, KeyGoes key_goes) {
  PollState& poll = p.state.poll;
  LineLedger& line = p.state.line;
  const auto start = p.io.clock.Now();
  const long answers_before = poll.answers_heard;
  for (;;) {
    // A recovery that leaves from inside the check must not cost the keys
    // typed so far.
    KeepKeysTyped(p);
    CheckReception(p);
    // What was sent to a silent radio is not counted on: it may never answer.
    if (poll.radio_silent) line.GiveUp(p.io.clock.Now(), LineLedger::LateAnswers::Lost);
    if (!line.Owes(LineSource::Poll) || !ReceptionLive(p)) return;
    if (sets_go && p.shared && p.shared->HasSet()) return;
    if (const Key* next = p.state.kept_keys.Next(); key_goes && next && key_goes(*next)) return;
    // A key's pass may go once its command would reach the radio only
    // behind the poll's last answer: the radio never holds two polls'.
    const auto next_pass = line.PollEndsBy(kNextCommandLead);
    if (next_pass && p.io.clock.Now() >= *next_pass) return;
    auto until = PollDeadline(poll, line, answers_before, start);
    if (next_pass) until = std::min(until, *next_pass);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - p.io.clock.Now());
    const Requests requests = sets_go ? Requests::Taken : Requests::Held;
    if (next_pass && until == *next_pass && left.count() > 0) {
      p.io.wait.Wait(
          WaitFor{.keyboard = true, .serial = true, .timeout = left, .requests = requests});
      continue;
    }
    if (left.count() <= 0 ||
        p.io.wait.Wait(
            WaitFor{.keyboard = true, .serial = true, .timeout = left, .requests = requests}) ==
            Wake::Timeout) {
      poll.information_asked = false;
      // Answers that still come are nobody's; the next send starts the
      // count again. A wait that ends with nothing answered ran to the
      // silence's bound.
      const bool answered = poll.answers_heard > answers_before;
      const auto now = p.io.clock.Now();
      poll.radio_silent =
          !answered || (poll.unanswered_since && now - *poll.unanswered_since >= kSilenceBound);
      line.GiveUp(now, poll.radio_silent ? LineLedger::LateAnswers::Lost
                                         : LineLedger::LateAnswers::MayCome);
      poll.unanswered_since.reset();
      KeepKeysTyped(p);
      // The title bar says so at once.
      CheckReception(p);
      return;
    }
  }
}

bool NextPollMayGo(const LineLedger& line, LineLedger::TimePoint now) {
  if (!line.Owes(LineSource::Poll)) return true;
  const auto next_pass = line.PollEndsBy(kNextCommandLead);
  return next_pass && now >= *next_pass;
}

void PauseWithReception(Program& p, std::chrono::milliseconds length) {
  const auto deadline = p.io.clock.Now() + length;
  for (;;) {
    CheckReception(p);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - p.io.clock.Now());
    if (left.count() <= 0) return;
    if (p.io.wait.Wait(WaitFor{.serial = ReceptionLive(p), .timeout = left}) == Wake::Timeout)
      return;
  }
}

std::optional<KeyPress> TakeKeyOrSet(Program& p, KeyGoes key_goes) {
  // A set that may go goes before the next key, so no key rate starves it;
  // while keys wait too, sets and keys take turns, so no set rate starves
  // the keys either.
  bool& set_went_last = p.state.frame.set_went_last;
  KeepKeysTyped(p);
  if (p.shared && p.shared->HasSet() && !(set_went_last && p.state.kept_keys.Count() > 0)) {
    set_went_last = true;
    return std::nullopt;
  }
  // A key starts from the fresh report a set may have gone ahead of.
  if (p.state.line.Owes(LineSource::Poll)) AwaitPollAnswers(p, false, key_goes);
  std::optional<Key> key = NextTypedKey(p);
  if (!key) key = WaitKeyOrSet(p);
  KeepKeysTyped(p);
  set_went_last = !key;
  if (!key) return std::nullopt;
  KeyPress press{*key, 1};
  if (IsSteppingKey(press.key))
    while (TakeIfNext(p, press.key)) ++press.presses;
  return press;
}

}  // namespace halverin
