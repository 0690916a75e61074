#pragma once
// Non-local continuations, thrown where the program decides and caught
// exactly where it goes on.

namespace halverin {

// Start again from the introduction screen with all state cleared.
struct RestartProgram {};
// End the program (the screen has already been left as the operator sees it).
struct EndProgram {};
// A new pass of the main loop, reception armed again.
struct ContinueAtMainLoopTop {};
// Inside the memory-file utilities after a file error: the load's file-name
// dialog again, or the utilities menu again.
struct ContinueAtFileNameDialog {};
struct ContinueAtDatabaseMenu {};

}  // namespace halverin
