// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/client_answers.h"

#include "radio/if_fields.h"

namespace halverin {
namespace {

void NoteInformation(ClientAnswers& r, const std::string& answer) {
  r.completed_if = answer;
  const IfReading f = ReadIf(r.completed_if);
  // The check keeps the index within the three-element arrays; with any other function text, only
  // the completed answer is stored.
  if (f.function == "0" || f.function == "1" || f.function == "2") {
    const int function = f.function[0] - '0';
    r.frequency_of_function[function] = f.frequency_field;
    r.mode_of_function[function] = f.mode;
    // While transmitting, the function last received on stays as it was.
    if (f.txrx == "0") r.receive_function = f.function;
  }
}

}  // namespace

// FA and FB change only the frequency: "FA00014074000" stores "00014074000" for function 0 and
// leaves its mode alone. Answers with other prefixes are ignored.
void NoteForClients(ClientAnswers& r, const std::string& answer) {
  if (answer.starts_with("IF")) NoteInformation(r, answer);
  if (answer.starts_with("FA")) r.frequency_of_function[0] = answer.substr(2);
  if (answer.starts_with("FB")) r.frequency_of_function[1] = answer.substr(2);
  if (answer.starts_with("FL")) r.completed_fl = answer;
  if (answer.starts_with("SM")) {
    r.completed_sm = answer;
    // Counts even when the text is unchanged, so a repeated reading still shows as a new one.
    ++r.sm_answers_completed;
  }
  if (answer.starts_with("RM")) {
    r.completed_rm = answer;
    ++r.rm_answers_completed;
  }
}

}  // namespace halverin
