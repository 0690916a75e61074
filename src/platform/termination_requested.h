#pragma once
// Thrown by the event wait when SIGINT, SIGTERM or SIGHUP asked the program
// to end (or the terminal went away). Deliberately not a std::exception, so
// handlers for the program's own failures let it pass up to main().
namespace halverin {

struct TerminationRequested {
  int signo;
};

}  // namespace halverin
