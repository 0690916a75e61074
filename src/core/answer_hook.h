// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whoever keeps a record of the radio's answers beside the radio's own (the
// network server, for its clients): the reply parser tells it of each answer
// it completes, and knows nothing more of it.
#include <string>

namespace halverin {

class AnswerHook {
 public:
  virtual ~AnswerHook() = default;
  // An answer has come whole: its text, without the ";" (never empty; a
  // short "IF" answer counts as none and is not told).
  virtual void AnswerCompleted(const std::string& answer) = 0;
};

}  // namespace halverin
