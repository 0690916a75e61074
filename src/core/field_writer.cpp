// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_writer.h"

#include <algorithm>

namespace halverin {
namespace {

bool BreaksTheLine(char c) {
  return c == ',' || c == '\r' || c == '\n' || c == '\0' || c == '\x1A';
}

}  // namespace

std::string FieldAsWritten(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), BreaksTheLine, ' ');
  const std::size_t first = field.find_first_not_of(" \t");
  if (first != std::string::npos && field[first] == '"') field[first] = '\'';
  // At the start of a file a byte-order mark is skipped on reading; a blank
  // before it keeps it the field's, and blanks before a field are dropped.
  if (field.starts_with("\xEF\xBB\xBF")) field.insert(0, 1, ' ');
  return field;
}

}  // namespace halverin
