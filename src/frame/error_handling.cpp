// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/error_handling.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/continuations.h"
#include "frame/file_messages.h"
#include "input/key_wait.h"
#include "radio/command_link.h"
#include "radio/commands.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// A fault of the program or the library (a bad_alloc, an out_of_range)
// must not end the run either: it is one more failure of no particular kind.
Failure AsFailure(const std::exception& error) {
  return Failure(FailureKind::Other, FailureSource::Program, error.what());
}

// The answers to a poll arrive one by one before its "IF" answer, and each
// finds the state missing: one "if;" asks for it, and its pass polls again;
// the later ones would only queue more answers in the radio.
[[noreturn]] void AskForRadioState(Program& p) {
  if (!p.state.poll.information_asked) {
    RunHandled(p, [&p] {
      SendToRadio(p, cmd::kInformationReadAlone, LineSource::Recovery);
      p.state.poll.poll_after_recovery = true;
    });
    p.state.poll.information_asked = true;
  }
  throw ContinueAtMainLoopTop{};
}

// Inside the memory-file utilities the program resumes there; anywhere
// else (the logbook) it goes back to the radio display, the operation left.
void ReportFileError(Program& p, FailureKind kind) {
  if (kind == FailureKind::FileNotFound) {
    FileNotFoundMessage(p);
    if (p.state.in_database_utilities) throw ContinueAtFileNameDialog{};
  } else {
    WriteErrorMessage(p);
    if (p.state.in_database_utilities) throw ContinueAtDatabaseMenu{};
  }
  RedrawMainScreen(p.io.screen, p.state.frame.TuneStep);
}

void SkipFailedOperation(TextScreen& s) {
  ClearPromptLine(s);
  s.Locate(kPromptRow, 2);
  SetLook(s, look::Prompt);
}

}  // namespace

namespace {

constexpr std::chrono::seconds kDeviceLookInterval{1};

// A lost device is looked for once a second; a new device at its path, or
// the same one back after it was seen gone, answers like C and the digit.
// After a send timed out on a port with modem lines, the port is opened once
// a second to read clear-to-send: raised again, the radio takes characters
// again, and that answers like C and the digit too.
class DeviceWatch {
 public:
  // Made while the port is still open, so its lines can be read.
  DeviceWatch(Program& p, bool timed_out)
      : p_(p),
        device_(p.io.port.LastDevice() != DeviceAtPath::Same),
        clear_to_send_(!device_ && timed_out && p.io.port.ClearToSend().has_value()) {}
  bool Waiting() const { return device_ || clear_to_send_; }
  bool WaitsForTheRadio() const { return clear_to_send_; }
  bool CameBack() {
    if (clear_to_send_) return RadioTakesCharacters();
    const DeviceAtPath now = p_.io.port.LastDevice();
    seen_gone_ = seen_gone_ || now == DeviceAtPath::Gone;
    return now == DeviceAtPath::New || (seen_gone_ && now == DeviceAtPath::Same);
  }

 private:
  bool RadioTakesCharacters() {
    SerialPort& port = p_.io.port;
    try {
      port.Open(p_.state.frame.ComPort);
    } catch (const Failure&) {
      return false;
    }
    const bool raised = port.ClearToSend().value_or(false);
    port.Close();
    return raised;
  }

  Program& p_;
  bool device_;
  bool clear_to_send_;
  bool seen_gone_ = false;
};

// The next key, or nothing when the watched device has come back. Keys
// typed before are thrown away. Ignored keys typed meanwhile do not put the
// next look off.
std::optional<Key> KeyOrDevice(Program& p, DeviceWatch& watch) {
  DiscardEveryKey(p);
  if (!watch.Waiting()) return WaitKey(p);
  auto next_look = p.io.clock.Now() + kDeviceLookInterval;
  for (;;) {
    if (auto key = p.io.keyboard.ReadKey()) return key;
    const auto left = std::max(
        std::chrono::duration_cast<std::chrono::milliseconds>(next_look - p.io.clock.Now()),
        std::chrono::milliseconds(0));
    const Wake wake = p.io.wait.Wait(WaitFor{.keyboard = true, .timeout = left});
    if (wake != Wake::Timeout && p.io.clock.Now() < next_look) continue;
    if (watch.CameBack()) return std::nullopt;
    next_look = p.io.clock.Now() + kDeviceLookInterval;
  }
}

}  // namespace

std::vector<std::string> WrappedAt(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.size();
    if (end > width) {
      const std::size_t blank = text.rfind(' ', width);
      end = blank == std::string_view::npos || blank == 0 ? width : blank;
    }
    std::size_t kept = end;
    while (kept > 0 && text[kept - 1] == ' ') --kept;
    lines.emplace_back(text.substr(0, kept));
    text.remove_prefix(end);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

void PortErrorDialog(Program& p, bool timed_out) {
  DeviceWatch watch(p, timed_out);
  CloseRadioPort(p);
  TextScreen& s = p.io.screen;
  s.Color(color::White, color::Black);
  s.Cls();
  s.Locate(12, 3);
  s.Print(" An I/O ERROR was detected in trying to initialize the Comport you selected.");
  s.Locate(14, 11);
  s.Print(" Choose alternate Comport and/or check wiring from IF-232C. ");
  s.Locate(16, 23);
  s.Print(" Press C to continue or Q to quit. ");
  if (watch.WaitsForTheRadio()) {
    WriteAt(s, 18, 3, color::Grey, color::Black, kWaitingForRadio);
  } else if (watch.Waiting()) {
    WriteAt(s, 18, 9, color::Grey, color::Black, kWaitingForDevice);
  }
  int row = kTroubleRow;
  for (const std::string& line : WrappedAt(p.io.port.LastTrouble(), kTroubleWidth)) {
    if (row > kTroubleLastRow) break;
    WriteAt(s, row++, 3, color::Grey, color::Black, " " + line + " ");
  }
  s.Locate(16, 58);  // where the question left the cursor
  s.Color(color::White, color::Black);
  for (;;) {
    const std::optional<Key> key = KeyOrDevice(p, watch);
    if (!key) throw RestartProgram{.keep_contacts = true, .port = p.state.frame.ComPort};
    if (key == "q" || key == "Q") {
      s.Locate(1, 1);
      SetLook(s, look::Plain);
      s.Cls();
      throw EndProgram{.append_contacts = true, .exit_status = 1};
    }
    if (key == "c" || key == "C") throw RestartProgram{.keep_contacts = true};
  }
}

namespace {

void ActOn(Program& p, const Failure& failure) {
  // Every way out below returns or leaves through a continuation.
  const bool timed_out = failure.kind() == FailureKind::DeviceTimeout;
  if (p.state.error_handling == ErrorHandling::PortDialog) return PortErrorDialog(p, timed_out);
  switch (failure.kind()) {
    case FailureKind::MissingRadioState: return AskForRadioState(p);
    case FailureKind::DeviceTimeout: return PortErrorDialog(p, true);
    case FailureKind::DeviceIoError:
    case FailureKind::DiskFull:
    case FailureKind::DiskNotReady:
    case FailureKind::FileNotFound:
      // A lost radio link is offered a new port, never a disk message.
      if (failure.source() == FailureSource::Port) return PortErrorDialog(p);
      return ReportFileError(p, failure.kind());
    case FailureKind::Other: return SkipFailedOperation(p.io.screen);
  }
}

}  // namespace

void HandleFailure(Program& p, const Failure& failure) {
  Failure current = failure;
  for (;;) {
    try {
      ActOn(p, current);
      return;
    } catch (const Failure& again) {
      current = again;
    } catch (const std::exception& error) {
      current = AsFailure(error);
    }
  }
}

void HandleFileFailure(Program& p, const Failure& failure) {
  if (failure.kind() != FailureKind::Other) {
    HandleFailure(p, failure);
    return;
  }
  HandleFailure(p, Failure(FailureKind::DeviceIoError, FailureSource::File, failure.what()));
}

void RunHandled(Program& p, const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    HandleFailure(p, failure);
  } catch (const std::exception& error) {
    HandleFailure(p, AsFailure(error));
  }
}

}  // namespace halverin
