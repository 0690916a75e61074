// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the server keeps for the network clients, who never read an answer
// still arriving: the last completed answer of each kind they read; per
// function (VFO A, VFO B, memory) the frequency field and mode digit last
// reported; the function received on in the last "IF" answer given in
// receive; and counts of completed meter answers, so a get knows how fresh
// a reading is.
#include <array>
#include <string>

namespace halverin {

struct ClientAnswers {
  std::string completed_if, completed_fl, completed_sm, completed_rm;
  std::array<std::string, 3> frequency_of_function, mode_of_function;
  std::string receive_function;
  long sm_answers_completed = 0, rm_answers_completed = 0;
};

// An answer (without its ";") has just completed.
void NoteForClients(ClientAnswers& record, const std::string& answer);

}  // namespace halverin
