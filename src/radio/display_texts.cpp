// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/display_texts.h"

#include <span>
#include <string_view>

#include "core/answer_fields.h"
#include "radio/filters.h"

namespace halverin {
namespace {

// Turns codes cut out of the radio's answers into display texts. Filter codes are looked up in the
// tables of their IF, and pitch codes are converted by a linear formula. A code that neither way
// covers is returned unchanged, so the operator still sees what the radio sent.
std::string FilterText(std::span<const IfFilter> filters, const std::string& code) {
  const IfFilter* filter = FilterOf(filters, code);
  return filter ? std::string(filter->name) : code;
}

constexpr int kLowestPitchHz = 400, kPitchStepHz = 50, kHighestPitchCode = 12;

bool IsTwoDigits(const std::string& code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
}

}  // namespace

std::string Filter883Text(const std::string& fl_answer) {
  return FilterText(FirstIfFilters(), Mid(fl_answer, 3, 3));
}

std::string Filter455Text(const std::string& fl_answer) {
  return FilterText(SecondIfFilters(), Mid(fl_answer, 6, 3));
}

std::string CwPitchText(const std::string& pt_answer) {
  const std::string code = Mid(pt_answer, 3, 2);
  // The digit test comes first, so NumberOf sees only two plain digits here.
  if (!IsTwoDigits(code) || NumberOf(code) > kHighestPitchCode) return code;
  // Code "08" gives 400 + 50 * 8 = "800".
  return std::to_string(kLowestPitchHz + kPitchStepHz * NumberOf(code));
}

}  // namespace halverin
