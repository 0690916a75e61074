// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/terminal_requirement.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace halverin {
namespace {

// Checks in order that both standard streams are terminals, that TERM is set and that its terminfo
// entry can place the cursor; the first check that fails throws through Refuse.
enum class TermType { Unknown, CannotPlaceCursor, FullScreen };

// Looked up without curses taking the terminal, so a refusal changes nothing.
TermType Classify(const char* term) {
  int status = 0;
  // With a status pointer given, setupterm returns an error for an unknown type; with a null one
  // it would print a message and exit the program.
  if (setupterm(term, STDOUT_FILENO, &status) != OK) return TermType::Unknown;
  const char* cup = tigetstr("cup");
  // tigetstr gives null for a capability the type lacks and -1 for a name that is not a string
  // capability.
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  // Frees the entry setupterm loaded, so cup must not be read after this.
  del_curterm(cur_term);
  return addressable ? TermType::FullScreen : TermType::CannotPlaceCursor;
}

[[noreturn]] void Refuse(const std::string& what) {
  throw std::runtime_error(
      what + "; run it in a full-screen terminal such as xterm (TERM=xterm-256color)");
}

}  // namespace

void RequireFullScreenTerminal() {
  const bool in = isatty(STDIN_FILENO), out = isatty(STDOUT_FILENO);
  if (!in && !out) Refuse("standard input and output are not a terminal");
  if (!in) Refuse("standard input is not a terminal");
  if (!out) Refuse("standard output is not a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') Refuse("the terminal type is not set (TERM)");
  switch (Classify(term)) {
    // Refuse never returns, so no case falls into the next.
    case TermType::Unknown: Refuse("the terminal type TERM=" + std::string(term) + " is unknown");
    case TermType::CannotPlaceCursor:
      Refuse("a terminal of type TERM=" + std::string(term) + " cannot place the cursor");
    case TermType::FullScreen: break;
  }
}

}  // namespace halverin
