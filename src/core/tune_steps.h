// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tuning steps, in 10-Hz units, and the text the step box shows for each.
#include <array>
#include <string_view>

namespace halverin {

struct TuneStepEntry {
  long units;
  std::string_view text;
};

inline constexpr std::array kTuneSteps{
    TuneStepEntry{1, "10   HZ"},      TuneStepEntry{10, "100  HZ"},
    TuneStepEntry{100, "1   KHZ"},    TuneStepEntry{1'000, "10  KHZ"},
    TuneStepEntry{10'000, "100 KHZ"}, TuneStepEntry{100'000, "1   MHZ"},
};

// Where the step lies in kTuneSteps; a step that is none of them counts as the first.
inline std::size_t TuneStepIndex(long units) {
  for (std::size_t i = 0; i < kTuneSteps.size(); ++i)
    if (kTuneSteps[i].units == units) return i;
  return 0;
}

}  // namespace halverin
