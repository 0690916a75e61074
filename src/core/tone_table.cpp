// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tone_table.h"

#include <string_view>

namespace halverin {
namespace {

// The tone frequencies as the program has always carried them: four texts,
// read in order into entries 1 to 38.
constexpr std::string_view kToneTexts[] = {
    "67.0,71.9,74.4,77.0,79.7,82.5,85.4,88.5,91.5,94.8,97.4,100.0,103.5",
    "107.2,110.9,114.8,118.8,123.0,127.3,131.8,136.5,141.3,146.2,151.4",
    "156.7,162.2,167.9,173.8,179.9,186.2,192.8,203.5,210.7,218.1,225.7",
    "233.6,241.8,250.3",
};

// "88.5" -> 885. One decimal at most; digits after it are ignored.
int TenthsOf(std::string_view value) {
  int whole = 0;
  int tenth = 0;
  std::size_t i = 0;
  for (; i < value.size() && value[i] != '.'; ++i) whole = whole * 10 + (value[i] - '0');
  if (i + 1 < value.size()) tenth = value[i + 1] - '0';
  return whole * 10 + tenth;
}

}  // namespace

void LoadToneTable(ToneTable& table) {
  table.fill(0);
  int entry = 1;
  for (std::string_view text : kToneTexts) {
    while (!text.empty() && entry <= kToneCount) {
      const std::size_t comma = text.find(',');
      table[entry++] = TenthsOf(text.substr(0, comma));
      text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
  }
}

std::string ToneFreqText(int tenths_of_hz) {
  std::string text = " " + std::to_string(tenths_of_hz / 10);
  if (tenths_of_hz % 10 != 0) text += "." + std::to_string(tenths_of_hz % 10);
  // Whole numbers are padded so they cover what a longer one left behind.
  if (text.size() < 5) text += "   ";
  return text;
}

}  // namespace halverin
