#pragma once
// What the radio last told us: the text of each answer kind and the fields
// derived from the "IF" answer. Only the reply parser writes it.
#include <array>
#include <string>

namespace halverin {

struct RadioState {
  // Reception.
  std::string AnswerBuffer;
  std::string ParserOff = "0";
  // Characters read from the port but not parsed yet: a recovery that jumps
  // back to the top of the main loop leaves them here, so nothing is lost.
  std::string unparsed;
  // Set while an answer that outgrew the buffer bound is skipped up to its ";".
  bool skipping_overlong = false;
  std::string slot_before_overlong;

  // Last answer of each kind, without the ";".
  std::string IfAnswer, FlAnswer, SmAnswer, PtAnswer, SlAnswer, ShAnswer, MrAnswer;

  // Derived from IfAnswer after every completed answer.
  std::string FunctionCode, ModeCode, SplitFlag, MemChannel;
  int MemChannelNumber = 0;
  std::string FreqDigits;
  long FreqValue = 0;
  std::string FreqText;
  std::string RitFlag, XitFlag, OffsetText, TxRxFlag;
  std::string ToneNumberText;
  int ToneNumber = 0;

  // For the network clients: the last "RM" answer, the frequency field last
  // reported for each function (VFO A, VFO B, memory), and a count of the
  // "IF" answers completed, so a set knows when the radio has reported it.
  std::string rm_answer;
  std::array<std::string, 3> frequency_of_function;
  long if_answers_completed = 0;
};

}  // namespace halverin
