// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the radio last told us: the text of each answer kind and the fields
// derived from the "IF" answer. Only the reply parser writes it.
#include <array>
#include <cstddef>
#include <string>

namespace halverin {

struct RadioState {
  // Reception.
  std::string AnswerBuffer;
  std::string ParserOff = "0";
  // Characters read from the port but not parsed yet: a recovery that jumps
  // back to the top of the main loop leaves them here, so nothing is lost.
  std::string unparsed;
  // How much of `unparsed` the reception check has parsed so far: what a
  // bar's hold may still see coming behind the answer just completed.
  std::size_t unparsed_taken = 0;
  // Set while an answer that outgrew the buffer bound is skipped up to its ";".
  bool skipping_overlong = false;
  // What the slot of the answer being received held before it began: put
  // back when the answer turns out overlong, cut off or a short "IF" answer.
  std::string slot_before_answer;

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

  // The frequency field VFO A and VFO B last reported in a completed answer:
  // a tuning key steps the VFO not shown from it.
  std::array<std::string, 2> frequency_of_function;
};

}  // namespace halverin
