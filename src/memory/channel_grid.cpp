// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/channel_grid.h"

#include <array>
#include <cctype>

#include "screens/screen_writes.h"

namespace halverin {
namespace {

constexpr int kFirstRow = 4;
constexpr int kBlockSize = 20;
constexpr int kChannels = 100;
constexpr int kFrequencyWidth = 9;

struct Block {
  int label_col;
  int record_col;
};
constexpr std::array<Block, 5> kBlocks{{{1, 3}, {16, 19}, {32, 35}, {47, 50}, {62, 65}}};

constexpr std::array<std::string_view, 6> kModeNames{"LSB", "USB", "CW ", "FM ", "AM ", "FSK"};

std::string TwoDigits(int c) {
  return std::string{static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10)};
}

// The first block has no room for the blanks of the number print form.
std::string Label(int c) { return c < kBlockSize ? TwoDigits(c) : " " + std::to_string(c) + " "; }

// Part of a text that may be shorter than the rules expect (a file from
// elsewhere): what there is of it, never past its end.
std::string_view Digits(std::string_view text, std::size_t first, std::size_t count) {
  if (first > text.size()) return {};
  return text.substr(first - 1, count);
}

// The leading digits' value; anything past the grid stops the count.
int LeadingValue(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    if (value >= kChannels) return kChannels;
  }
  return value;
}

}  // namespace

void DrawChannelGrid(TextScreen& s) {
  for (int c = 0; c < kChannels; ++c)
    WriteAt(s, kFirstRow + c % kBlockSize, kBlocks[c / kBlockSize].label_col, color::Yellow,
            color::Black, Label(c));
}

std::optional<GridPlace> RecordPlace(std::string_view channel) {
  const int c = LeadingValue(channel);
  if (c >= kChannels) return std::nullopt;
  return GridPlace{kFirstRow + c % kBlockSize, kBlocks[c / kBlockSize].record_col};
}

std::string GridFrequencyText(std::string_view frequency) {
  std::string text;
  if (Digits(frequency, 1, 5) == "00000") {
    text = "   .";
  } else if (Digits(frequency, 1, 4) == "0000") {
    text = "  " + std::string(Digits(frequency, 5, 1)) + ".";
  } else {
    text = " " + std::string(Digits(frequency, 4, 2)) + ".";
  }
  text += Digits(frequency, 6, 5);
  text.resize(kFrequencyWidth, ' ');
  return text;
}

std::string GridModeName(std::string_view mode) {
  if (mode.size() == 1 && mode[0] >= '1' && mode[0] <= '6')
    return std::string(kModeNames[mode[0] - '1']);
  return "???";
}

void ShowMemoryRecord(TextScreen& s, const MemoryRecord& record) {
  if (record.channel.empty()) return;
  const std::optional<GridPlace> place = RecordPlace(record.channel);
  if (!place) return;
  WriteAt(s, place->row, place->col, color::LightCyan, color::Black,
          GridFrequencyText(record.frequency) + " ");
  WriteOn(s, color::LightRed, color::Black, GridModeName(record.mode));
}

}  // namespace halverin
