#include "input/key_wait.h"

#include "radio/reception.h"

namespace halverin {
namespace {

bool ReceptionLive(const Program& p) { return p.state.reception_armed && p.io.port.IsOpen(); }

}  // namespace

void DiscardTypeAhead(Program& p) {
  while (p.io.keyboard.ReadKey()) {
  }
}

Key WaitKey(Program& p, const AfterAnswers& after_answers) {
  for (;;) {
    if (auto key = p.io.keyboard.ReadKey()) return *key;
    if (ReceptionCheck(p) && after_answers) after_answers();
    if (auto key = p.io.keyboard.ReadKey()) return *key;
    p.io.wait.Wait(WaitFor{.keyboard = true, .serial = ReceptionLive(p), .timeout = std::nullopt});
  }
}

std::optional<Key> WaitKeyOrSet(Program& p) {
  const auto set_waits = [&p] { return p.shared && p.shared->HasSet(); };
  for (;;) {
    if (set_waits()) return std::nullopt;
    if (auto key = p.io.keyboard.ReadKey()) return *key;
    ReceptionCheck(p);
    if (auto key = p.io.keyboard.ReadKey()) return *key;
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

void AwaitPollAnswers(Program& p) {
  PollState& poll = p.state.poll;
  const auto deadline = p.io.clock.Now() + kPollAnswerBound;
  for (;;) {
    ReceptionCheck(p);
    // Polls sent to a silent radio are not counted on: it may never answer them.
    if (poll.radio_silent) poll.outstanding = 0;
    if (poll.outstanding == 0 || !ReceptionLive(p)) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - p.io.clock.Now());
    if (left.count() <= 0 ||
        p.io.wait.Wait(WaitFor{.serial = true, .timeout = left, .requests = Requests::Held}) ==
            Wake::Timeout) {
      poll.outstanding = 0;
      poll.sh_answered = false;
      poll.radio_silent = !poll.heard;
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
