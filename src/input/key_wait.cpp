// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/key_wait.h"

#include "radio/reception.h"

namespace halverin {
namespace {

bool ReceptionLive(const Program& p) { return p.state.reception_armed && p.io.port.IsOpen(); }

}  // namespace

std::optional<Key> NextTypedKey(Program& p) { return p.state.kept_keys.Take(p.io.keyboard); }

void KeepKeysTyped(Program& p) { p.state.kept_keys.Keep(p.io.keyboard); }

bool TakeIfNext(Program& p, const Key& key) { return p.state.kept_keys.TakeIfNext(key); }

void DiscardTypeAhead(Program& p) { p.state.kept_keys.DropStale(p.io.keyboard); }

void DiscardEveryKey(Program& p) { p.state.kept_keys.DropAll(p.io.keyboard); }

Key WaitKey(Program& p, const AfterAnswers& after_answers) {
  for (;;) {
    if (auto key = NextTypedKey(p)) return *key;
    if (ReceptionCheck(p) && after_answers) after_answers();
    if (auto key = NextTypedKey(p)) return *key;
    p.io.wait.Wait(WaitFor{.keyboard = true, .serial = ReceptionLive(p), .timeout = std::nullopt});
  }
}

std::optional<Key> WaitKeyOrSet(Program& p) {
  const auto set_waits = [&p] { return p.shared && p.shared->HasSet(); };
  for (;;) {
    if (set_waits()) return std::nullopt;
    if (auto key = NextTypedKey(p)) return *key;
    ReceptionCheck(p);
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

void AwaitPollAnswers(Program& p, bool sets_go) {
  PollState& poll = p.state.poll;
  LineLedger& line = p.state.line;
  const auto deadline = p.io.clock.Now() + kPollAnswerBound;
  for (;;) {
    // A recovery that leaves from inside the check must not cost the keys
    // typed so far.
    KeepKeysTyped(p);
    ReceptionCheck(p);
    // What was sent to a silent radio is not counted on: it may never answer.
    if (poll.radio_silent) line.GiveUp();
    if (!line.Owes(LineSource::Poll) || !ReceptionLive(p)) return;
    if (sets_go && p.shared && p.shared->HasSet()) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - p.io.clock.Now());
    const Requests requests = sets_go ? Requests::Taken : Requests::Held;
    if (left.count() <= 0 ||
        p.io.wait.Wait(
            WaitFor{.keyboard = true, .serial = true, .timeout = left, .requests = requests}) ==
            Wake::Timeout) {
      line.GiveUp();
      poll.information_asked = false;
      poll.radio_silent = !poll.heard;
      KeepKeysTyped(p);
      return;
    }
  }
}

void PauseWithReception(Program& p, std::chrono::milliseconds length) {
  const auto deadline = p.io.clock.Now() + length;
  for (;;) {
    ReceptionCheck(p);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - p.io.clock.Now());
    if (left.count() <= 0) return;
    if (p.io.wait.Wait(WaitFor{.serial = ReceptionLive(p), .timeout = left}) == Wake::Timeout)
      return;
  }
}

}  // namespace halverin
