// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/adif_field.h"

namespace halverin {

// The length written is the value's size in bytes, so "SSB" is announced as 3, and an empty value
// returns before any tag is begun.
std::string AdifField(std::string_view name, std::string_view value) {
  if (value.empty()) return {};
  std::string field = "<";
  field.append(name);
  field += ":" + std::to_string(value.size()) + ">";
  field.append(value);
  return field;
}

}  // namespace halverin
