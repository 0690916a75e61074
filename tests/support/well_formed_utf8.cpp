// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/well_formed_utf8.h"

namespace halverin::test {
namespace {

// One row of the standard's table of well-formed sequences: the lead bytes,
// the range its second byte must fall in (the rest are 80..BF), the length.
struct SequenceForm {
  unsigned char lead_low, lead_high;
  unsigned char second_low, second_high;
  int length;
};

constexpr SequenceForm kForms[] = {
    {0x00, 0x7F, 0x00, 0x00, 1},  // U+0000..U+007F
    {0xC2, 0xDF, 0x80, 0xBF, 2},  // U+0080..U+07FF
    {0xE0, 0xE0, 0xA0, 0xBF, 3},  // U+0800..U+0FFF
    {0xE1, 0xEC, 0x80, 0xBF, 3},  // U+1000..U+CFFF
    {0xED, 0xED, 0x80, 0x9F, 3},  // U+D000..U+D7FF
    {0xEE, 0xEF, 0x80, 0xBF, 3},  // U+E000..U+FFFF
    {0xF0, 0xF0, 0x90, 0xBF, 4},  // U+10000..U+3FFFF
    {0xF1, 0xF3, 0x80, 0xBF, 4},  // U+40000..U+FFFFF
    {0xF4, 0xF4, 0x80, 0x8F, 4},  // U+100000..U+10FFFF
};

const SequenceForm* FormOf(unsigned char lead) {
  for (const SequenceForm& form : kForms)
    if (lead >= form.lead_low && lead <= form.lead_high) return &form;
  return nullptr;
}

bool In(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

bool WellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const SequenceForm* form = FormOf(static_cast<unsigned char>(text[at]));
    if (!form || text.size() - at < static_cast<std::size_t>(form->length)) return false;
    for (int k = 1; k < form->length; ++k) {
      const auto byte = static_cast<unsigned char>(text[at + k]);
      const bool fits =
          k == 1 ? In(byte, form->second_low, form->second_high) : In(byte, 0x80, 0xBF);
      if (!fits) return false;
    }
    at += form->length;
  }
  return true;
}

}  // namespace halverin::test
