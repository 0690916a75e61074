// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one blocking point: shows the screen, then sleeps in poll()
// on the terminal input, the serial line and the signal pipe.
//
// Nothing here can spin on a dead descriptor:
// - a hung-up serial line (POLLHUP/POLLERR) wakes the wait as Serial; the
//   caller's following Waiting() or Read() throws DeviceIoError for it, the
//   error handling closes the port, and a closed port is not polled;
// - a terminal that has gone away ends the program (TerminationRequested),
//   also while its keys are not being read;
// - a held escape prefix shortens the sleep only until it goes stale, then
//   it is flushed and no longer shortens anything.
#include "os/terminal_keyboard.h"
#include "os/termios_serial_port.h"
#include "platform/event_wait.h"
#include "platform/presenter.h"
#include "platform/wait_source.h"

namespace halverin {

class PollEventWait final : public EventWait {
 public:
  PollEventWait(Presenter& presenter, TerminalKeyboard& keyboard, TermiosSerialPort& port,
                int signal_fd);

  // Throws TerminationRequested for the signals that end the program. While the
  // terminal is too small keys are left unread: they would act on a screen
  // nobody can see.
  Wake Wait(const WaitFor& what) override;
  // Sleeps until fd is readable (a child's exit), serving the attached source
  // meanwhile; the keyboard waits for the next Wait(). A signal that ends
  // the program throws TerminationRequested here too.
  void WaitReadable(int fd);
  // Served inside every sleep from now on.
  void Attach(WaitSource& source) { source_ = &source; }

 private:
  void HandleSignals();
  void StopUntilContinued();
  // The source's entries start at fds[first].
  void Serve(const std::vector<pollfd>& fds, std::size_t first);

  WaitSource* source_ = nullptr;

  Presenter& presenter_;
  TerminalKeyboard& keyboard_;
  TermiosSerialPort& port_;
  int signal_fd_;
};

}  // namespace halverin
