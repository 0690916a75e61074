// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include <string>
#include <utility>

#include "commands/dispatcher.h"
#include "core/continuations.h"
#include "frame/error_handling.h"
#include "frame/introduction_screen.h"
#include "input/key_wait.h"
#include "radio/command_link.h"
#include "radio/reception.h"
#include "screens/legend_pages.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

void ClearEverything(Program& p) {
  SetLook(p.io.screen, look::Cleared);
  p.io.screen.Cls();
  SetLook(p.io.screen, look::Plain);
  p.state = ProgramState{};
  p.io.port.Close();
}

// The port opened, the main screen drawn and the radio told to report by
// itself: any failure here leads to the port dialog.
void OpenLinkAndDrawMainScreen(Program& p) {
  OpenRadioPort(p);
  CloseRadioPort(p);
  p.io.screen.Cls();
  p.state.frame.ToggleState = 1;
  p.state.frame.TuneStep = 1;
  DrawMainFrame(p.io.screen, p.state.frame.TuneStep);
  DrawLegendPage1(p.io.screen);
  LoadToneTable(p.state.ToneFreq);
  OpenRadioPort(p);
  SwitchAutoInformationOn(p);
}

// A radio switched off and on comes back with its automatic information off
// and would not report the dial again: the first send after it has answered
// again goes behind the command that switches it on.
void SwitchedOnAfterSilence(Program& p) {
  if (std::exchange(p.state.poll.information_on_due, false)) SwitchAutoInformationOn(p);
}

// The pass's send; the entry of its command (0: none). A key's command goes
// at once, as it would behind the last send's poll, also while that poll is
// still being answered: then it goes alone, and the poll behind it once the
// one out is answered, so the radio never owes two polls' answers.
long SendPass(Program& p, LineSource source) {
  FrameValues& frame = p.state.frame;
  const bool poll_out = p.state.line.Owes(LineSource::Poll);
  long entry = 0;
  const auto send = [&](auto how) {
    RunHandled(p, [&] {
      SwitchedOnAfterSilence(p);
      entry = how();
    });
  };
  const auto alone = [&] {
    return SendToRadio(p, frame.PendingCommand, source, frame.pending_shows);
  };
  if (std::exchange(frame.pending_without_poll, false)) {
    // A client's set: its own "IF;" answer reports it, whatever poll is out.
    send(alone);
  } else if (const bool recovery = std::exchange(p.state.poll.poll_after_recovery, false);
             recovery || !poll_out || !frame.PendingCommand.empty()) {
    if (poll_out && !recovery && source == LineSource::Key &&
        !NextPollMayGo(p.state.line, p.io.clock.Now())) {
      send(alone);
      frame.poll_behind = true;
      return entry;
    }
    if (poll_out && !recovery) RunHandled(p, [&p] { AwaitPollAnswers(p); });
    frame.poll_behind = false;
    send([&] { return SendAheadOfPoll(p, frame.PendingCommand, source, frame.pending_shows); });
  }
  return entry;
}

// Until a key or a set is to be taken; a poll owed behind a key's command
// goes as soon as it may, without a key.
void AwaitKeyOrSet(Program& p) {
  FrameValues& frame = p.state.frame;
  for (;;) {
    RunHandled(p, [&p] { AwaitPollAnswers(p, true, OpensAtOnce); });
    if (!frame.poll_behind || !NextPollMayGo(p.state.line, p.io.clock.Now())) return;
    frame.poll_behind = false;
    RunHandled(p, [&p] {
      SwitchedOnAfterSilence(p);
      SendAheadOfPoll(p, "", LineSource::Key);
    });
  }
}

}  // namespace

char AskPort(Program& p) {
  DiscardEveryKey(p);
  for (;;) {
    const Key key = WaitKey(p);
    if (key[0] >= '1' && key[0] <= '4') return key[0];
  }
}

void StartUp(Program& p, LogbookState carried, char port) {
  ClearEverything(p);
  p.state.logbook = std::move(carried);
  ShowIntroduction(p.io.screen);
  p.state.frame.ComPort = port != 0 ? port : AskPort(p);
  p.state.error_handling = ErrorHandling::PortDialog;
  RunHandled(p, [&p] { OpenLinkAndDrawMainScreen(p); });
  // Keys typed while the program started were typed before its first send.
  DiscardEveryKey(p);
  for (;;) {
    try {
      MainLoopTop(p);
    } catch (const ContinueAtMainLoopTop&) {
    }
  }
}

void MainLoopTop(Program& p) {
  ArmReception(p);
  MainLoop(p);
}

// Keys typed before the command leaves are stale and thrown away: those
// typed before its key or its dialog's last key, or in the same read (a
// paste beyond what the dialog took). Those typed after it count, in order,
// also while the send itself waits for the line. The pass right after the
// recovery's "if;" polls again; any other pass that comes back from a
// recovery with nothing to send lets the poll still out stand in for its
// own, so the radio never holds more polls' answers. A send that fails and
// is skipped goes on to the key, never straight to another send.
void MainLoop(Program& p) {
  FrameValues& frame = p.state.frame;
  for (;;) {
    DiscardTypeAhead(p);
    const LineSource source = !frame.pending_for_client   ? LineSource::Key
                              : frame.pending_reads_meter ? LineSource::ClientRead
                                                          : LineSource::ClientSet;
    const long entry = SendPass(p, source);
    if (std::exchange(frame.pending_for_client, false) && p.shared) p.shared->SetSent(entry);
    frame.pending_reads_meter = false;
    frame.pending_shows.clear();
    // A recovery while the answers come in has nothing left to send.
    frame.PendingCommand.clear();
    AwaitKeyOrSet(p);
    RunHandled(p, [&p] { DispatchKey(p); });
  }
}

}  // namespace halverin
