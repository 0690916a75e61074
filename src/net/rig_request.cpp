// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/rig_request.h"

#include <cctype>
#include <sstream>

namespace halverin {
namespace {

// The extended form's marks: any punctuation but the ones the protocol keeps
// for itself.
bool IsSeparatorMark(char c) {
  // The cast matters: ispunct is undefined for a negative char, which a byte above 127 can be. The
  // backslash is left out so that "\get_freq" keeps its long-name mark.
  return std::ispunct(static_cast<unsigned char>(c)) && c != '\\' && c != '?' && c != '_' &&
         c != '#';
}

// Splits at any run of blanks, so no word is empty and a first character can be read.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::optional<RigRequest> ParseRigRequest(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::vector<std::string> words = Words(line);
  if (words.empty()) return std::nullopt;
  RigRequest request;
  std::string& first = words.front();
  // "+f" gives separator '\n' and command "f"; ";f" gives ';'.
  if (first.size() > 1 && IsSeparatorMark(first[0])) {
    request.separator = first[0] == '+' ? '\n' : first[0];
    first.erase(0, 1);
  } else if (first.size() == 1 && IsSeparatorMark(first[0]) && words.size() > 1) {
    // The mark may stand alone before the command, as in "+ f". With nothing behind it, it stays
    // the command itself, so words never runs empty.
    request.separator = first[0] == '+' ? '\n' : first[0];
    words.erase(words.begin());
  }
  std::string& name = words.front();
  if (name.size() > 1 && name[0] == '\\') {
    request.long_name = true;
    name.erase(0, 1);
  }
  request.command = name;
  request.args.assign(words.begin() + 1, words.end());
  return request;
}

}  // namespace halverin
