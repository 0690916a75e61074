#include "radio/display_texts.h"

#include <span>
#include <string_view>

#include "core/answer_fields.h"

namespace halverin {
namespace {

struct FilterName {
  std::string_view code, text;
};

constexpr FilterName k883Filters[] = {
    {"000", "     "}, {"002", "     "}, {"005", " 6K  "},
    {"007", " 2.7K"}, {"009", " 500 "}, {"010", " 270 "},
};
constexpr FilterName k455Filters[] = {
    {"000", "     "}, {"002", " 12k "}, {"003", "  6K "},
    {"005", " 6K  "}, {"007", " 2.7K"}, {"009", " 500 "},
};

std::string FilterText(std::span<const FilterName> names, const std::string& code) {
  for (const FilterName& n : names)
    if (code == n.code) return std::string(n.text);
  return code;
}

constexpr int kLowestPitchHz = 400, kPitchStepHz = 50, kHighestPitchCode = 12;

bool IsTwoDigits(const std::string& code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
}

}  // namespace

std::string Filter883Text(const std::string& fl_answer) {
  return FilterText(k883Filters, Mid(fl_answer, 3, 3));
}

std::string Filter455Text(const std::string& fl_answer) {
  return FilterText(k455Filters, Mid(fl_answer, 6, 3));
}

std::string CwPitchText(const std::string& pt_answer) {
  const std::string code = Mid(pt_answer, 3, 2);
  if (!IsTwoDigits(code) || NumberOf(code) > kHighestPitchCode) return code;
  return std::to_string(kLowestPitchHz + kPitchStepHz * NumberOf(code));
}

}  // namespace halverin
