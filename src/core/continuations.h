// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Non-local continuations, thrown where the program decides and caught
// exactly where it goes on.

namespace halverin {

// Start again from the introduction screen with all state cleared, but for
// the contacts not yet in the logbook when the port dialog restarts: a lost
// radio link must not cost the session's log. A device that came back while
// the port dialog waited for it answers the port question with its digit.
struct RestartProgram {
  bool keep_contacts = false;
  char port = 0;  // 0: the operator is asked
};
// End the program (the screen has already been left as the operator sees it).
// The port dialog's quit asks nothing, so what is not yet in the logbook is
// appended first, and the run ends as a failure: no radio could be used.
struct EndProgram {
  bool append_contacts = false;
  int exit_status = 0;
};
// A new pass of the main loop, reception armed again.
struct ContinueAtMainLoopTop {};
// Inside the memory-file utilities after a file error: the load's file-name
// dialog again, or the utilities menu again.
struct ContinueAtFileNameDialog {};
struct ContinueAtDatabaseMenu {};

}  // namespace halverin
