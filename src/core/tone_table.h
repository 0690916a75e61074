// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 38 CTCSS tone frequencies, kept in tenths of a hertz so that no binary
// fraction ever reaches the display.
#include <array>
#include <string>

namespace halverin {

constexpr int kToneCount = 38;
// Entry 0 is unused; entries 1 to 38 are the tones, 0 while not loaded.
using ToneTable = std::array<int, kToneCount + 1>;

void LoadToneTable(ToneTable& table);
// " 88.5", " 100   ", " 67   ": the form shown after "PL".
std::string ToneFreqText(int tenths_of_hz);

}  // namespace halverin
