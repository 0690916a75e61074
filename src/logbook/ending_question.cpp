// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/ending_question.h"

#include <cctype>
#include <string>

#include "input/prompt_row.h"
#include "logbook/append_to_logbook.h"
#include "platform/beeper.h"
#include "screens/main_frame.h"

namespace halverin {
namespace {

// Asks what to do with contacts not yet in the logbook and turns the answer into going on or
// staying. ReadyToEnd lets WaitKeyAmong accept only the keys that the question offers for this
// Ending, so once Esc and A are handled, the remaining answer can only be Q or R.
std::string Question(int count, Ending ending) {
  return " " + std::to_string(count) + (count == 1 ? " CONTACT" : " CONTACTS") +
         " NOT IN THE LOGBOOK - (A)PPEND, " +
         (ending == Ending::Quit ? "(Q)UIT WITHOUT" : "(R)ESET WITHOUT") + ", (Esc) BACK ? ";
}

}  // namespace

bool ReadyToEnd(Program& p, Ending ending) {
  const int count = UnappendedCount(p.state.logbook);
  if (count <= 0) return true;
  ClearPromptLine(p.io.screen);
  Beeps(p.io.beeper, 2);
  RowSnapshot question = PutQuestion(p.io.screen, kPromptRow, 1, Question(count, ending));
  const std::string keys = ending == Ending::Quit ? "AaQq\x1b" : "AaRr\x1b";
  // Taking the first character is valid because WaitKeyAmong accepts only keys of exactly one
  // character.
  const char answer = WaitKeyAmong(p, question, keys, TypeAhead::Discard)[0];
  ClearPromptLine(p.io.screen);
  if (answer == '\x1b') return false;
  if (std::tolower(static_cast<unsigned char>(answer)) == 'a') return AppendNewContacts(p);
  return true;
}

}  // namespace halverin
