// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakes.h"

#include <poll.h>

#include <utility>

#include "platform/failure.h"

namespace halverin::test {

// Stands in for the keyboard, serial port, wait and shell with queues in memory. FakeWait drives a
// run: when the program blocks, it takes steps from the script and turns them into typed keys,
// received bytes or an action, which ReadKey and Read then hand out. Writes are recorded, and the
// far end's answer joins the same incoming buffer. When a step is needed and none is left, the
// wait throws ScriptExhausted instead of blocking.
std::optional<Key> FakeKeyboard::ReadKey() {
  if (typed.empty()) return std::nullopt;
  Key key = typed.front();
  typed.pop_front();
  return key;
}

// The event is logged and on_open runs before the check for a missing port, so failed attempts are
// seen too.
void FakePort::Open(char port_digit) {
  events.push_back(std::string("open ") + port_digit);
  if (on_open) on_open(port_digit);
  if (missing.count(port_digit))
    throw Failure(FailureKind::DeviceIoError, FailureSource::Port, "no such port");
  open_ = true;
}

void FakePort::Close() {
  if (open_) events.push_back("close");
  open_ = false;
}

std::size_t FakePort::Waiting() {
  if (hung_up) throw Failure(FailureKind::DeviceIoError, FailureSource::Port, "hang-up");
  return incoming.size();
}

// Asking for more than has arrived returns what there is, and just that much is removed.
std::string FakePort::Read(std::size_t count) {
  if (hung_up) throw Failure(FailureKind::DeviceIoError, FailureSource::Port, "hang-up");
  std::string out = incoming.substr(0, count);
  incoming.erase(0, out.size());
  return out;
}

void FakePort::Write(std::string_view text) {
  if (cts_down)
    throw Failure(FailureKind::DeviceTimeout, FailureSource::Port, "clear-to-send down");
  if (hung_up) throw Failure(FailureKind::DeviceIoError, FailureSource::Port, "hang-up");
  // The exchange clears the order before throwing, so the next write works. A write that fails
  // here or above is not recorded and gets no answer.
  if (const std::optional<FailureKind> kind = std::exchange(next_write_fails, std::nullopt))
    throw Failure(*kind, FailureSource::Port, "this write fails");
  writes.emplace_back(text);
  events.push_back("write " + std::string(text));
  if (far_end) incoming += far_end(text);
}

// Requests are let in only for the length of this call. The result is read before they are shut
// off again, and is true only when the caller takes requests, not when it merely does not refuse
// them.
bool FakeWait::ServeSource(const WaitFor& what) {
  if (!source) return false;
  source->TakeRequests(what.requests != Requests::Refused);
  std::vector<pollfd> fds;
  std::optional<WaitSource::TimePoint> deadline;
  source->AddPollEntries(fds, deadline);
  poll(fds.data(), fds.size(), 0);
  source->Serve(fds);
  const bool request = what.requests == Requests::Taken && source->HasRequest();
  source->TakeRequests(false);
  return request;
}

Wake FakeWait::Wait(const WaitFor& what) {
  if (++waits > 200000) throw ScriptExhausted{};  // a loop that never blocks for real
  if (ServeSource(what)) return Wake::Request;
  // A hang-up counts as serial activity, so the program goes on to the port and meets the failure
  // there.
  if (what.serial && (port_.hung_up || !port_.incoming.empty())) return Wake::Serial;
  // A plain pause is noted and ends at once without using up a step.
  if (!what.keyboard && !what.serial) {
    pauses.push_back(what.timeout.value_or(std::chrono::milliseconds(0)));
    return Wake::Timeout;
  }
  // A wait for the radio with a bound (keys may wake it too), or a pause that
  // handles answers: only a radio that answers late lets anything happen in it.
  if (!what.keyboard || (what.serial && what.timeout)) {
    if (clock_while_answers_come) return WaitForAnswers(what);
    return Wake::Timeout;
  }
  if (script.empty()) throw ScriptExhausted{};
  Step step = script.front();
  script.pop_front();
  switch (step.kind) {
    case Step::Kind::KeyPress: step.TypeInto(keyboard_.typed); return Wake::Keyboard;
    case Step::Kind::Radio:
      port_.incoming += step.bytes;
      // The bytes stay queued even if this wait does not watch the port.
      return what.serial ? Wake::Serial : Wake::Timeout;
    case Step::Kind::Action: step.action(); return Wake::Timeout;
    case Step::Kind::TimePasses: return Wake::Timeout;
  }
  return Wake::Timeout;
}

// Keys typed meanwhile wake a wait that watches the keyboard, else they only
// fill the keyboard buffer; the wait goes on until answers arrive or the time
// is up.
Wake FakeWait::WaitForAnswers(const WaitFor& what) {
  // A wait without a bound is recorded as the largest value, to set it apart from a zero timeout.
  answer_timeouts.push_back(what.timeout.value_or(std::chrono::milliseconds::max()));
  for (;;) {
    if (script.empty()) throw ScriptExhausted{};
    Step step = script.front();
    script.pop_front();
    switch (step.kind) {
      case Step::Kind::KeyPress:
        step.TypeInto(keyboard_.typed);
        if (what.keyboard) return Wake::Keyboard;
        break;
      case Step::Kind::Radio: port_.incoming += step.bytes; break;
      case Step::Kind::Action: step.action(); break;
      case Step::Kind::TimePasses: {
        const auto allowed = what.timeout.value_or(std::chrono::milliseconds(0));
        // In a 500 ms wait, a step of 200 ms moves the clock by 200 and the loop goes on; a step
        // of zero, or of 500 and more, moves it by 500 and times out.
        if (step.time.count() > 0 && step.time < allowed) {
          clock_while_answers_come->now += step.time;
          break;
        }
        clock_while_answers_come->now += allowed;
        return Wake::Timeout;
      }
    }
    // Checked after every kind of step, since an action may also have brought in bytes.
    if (what.serial && !port_.incoming.empty()) return Wake::Serial;
  }
}

// A failing run is counted as well, but never reaches the callback.
void RecordingShell::RunInteractive() {
  ++runs;
  if (fails) throw Failure(FailureKind::Other, FailureSource::Program, "no shell");
  if (during) during();
}

}  // namespace halverin::test
