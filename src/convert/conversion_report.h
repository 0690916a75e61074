// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a conversion tells on standard error: one message per record worth a
// look, each naming its file and line, then a summary line.
#include <string>
#include <vector>

namespace halverin {

struct ConversionReport {
  std::vector<std::string> messages;
  std::string summary;
  bool problems = false;  // a record was not carried whole: exit status 1
};

// "logbook.lgb:7: text", the form compilers and editors know.
inline std::string AtLine(const std::string& file, int line, const std::string& text) {
  return file + ":" + std::to_string(line) + ": " + text;
}

// The reasons for one record, in one message.
inline std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace halverin
