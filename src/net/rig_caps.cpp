// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/rig_caps.h"

#include <array>
#include <cstdio>

#include "net/radio_sets.h"
#include "radio/filters.h"

namespace halverin::caps {
namespace {

// Holds the tables of what the server offers and derives names, filter widths and ranges from
// them. Bit masks become text by a walk over a name table. The width functions scan the list
// Filters builds, taking the first entry that fits, so the order of that list decides their
// answers. Its widths come from NormalPassband and PassbandChoices, which keeps the normal widths
// told to clients the same as those a mode set asks for.
struct Named {
  Bits bit;
  std::string_view name;
};

constexpr std::array kVfoNames{Named{kVfoA, "VFOA"}, Named{kVfoB, "VFOB"}, Named{kVfoMem, "MEM"}};
constexpr std::array kModeNames{Named{kAm, "AM"},   Named{kCw, "CW"},      Named{kUsb, "USB"},
                                Named{kLsb, "LSB"}, Named{kRtty, "RTTY"},  Named{kFm, "FM"},
                                Named{kCwR, "CWR"}, Named{kRttyR, "RTTYR"}};
// In the order the protocol's mode list gives them.
constexpr std::array kModeSpellings{
    Named{kAm, "AM"},       Named{kCw, "CW"},       Named{kUsb, "USB"}, Named{kLsb, "LSB"},
    Named{kRtty, "RTTY"},   Named{kFm, "FM"},       Named{kCwR, "CWR"}, Named{kCwR, "CW-R"},
    Named{kRttyR, "RTTYR"}, Named{kRttyR, "RTTY-R"}};
constexpr std::array kLevelNames{Named{kLevelSwr, "SWR"}, Named{kLevelAlc, "ALC"},
                                 Named{kLevelStrength, "STRENGTH"}};

// The same limits FrequencyOf holds a set to; change both together, or clients are offered
// frequencies that are then refused.
constexpr std::array kReceive{Range{30'000, 30'000'000, -1, -1}};
constexpr std::array kTransmit{
    Range{1'800'000, 2'000'000, 5000, 100000},   Range{3'500'000, 4'000'000, 5000, 100000},
    Range{7'000'000, 7'300'000, 5000, 100000},   Range{10'100'000, 10'150'000, 5000, 100000},
    Range{14'000'000, 14'350'000, 5000, 100000}, Range{18'068'000, 18'168'000, 5000, 100000},
    Range{21'000'000, 21'450'000, 5000, 100000}, Range{24'890'000, 24'990'000, 5000, 100000},
    Range{28'000'000, 29'700'000, 5000, 100000}};

// The outer loop goes by bit number, so the output order doesn't depend on the table's. A bit
// without a name is skipped, and an empty table gives empty text, as FunctionNames relies on.
std::string Names(Bits bits, std::span<const Named> names) {
  std::string text;
  for (int i = 0; i < 64; ++i) {
    // The constant must be 64 bits wide, as the shift runs up to 63.
    const Bits bit = 1ull << i;
    if (!(bits & bit)) continue;
    for (const Named& named : names)
      if (named.bit == bit) {
        text += std::string(named.name) + " ";
        break;
      }
  }
  return text;
}

// The client library's reading of the filter list, from the first entry of
// the mode on.
template <typename Better>
long WidthAfterNormal(Bits mode, Better better) {
  // Takes the first later entry that passes the test, not the nearest in width. If the choices ran
  // 500, 2400, 6000, USB with its normal 2700 would get 500 as narrow and 6000 as wide.
  const std::vector<Filter> filters = Filters();
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (!(filters[i].modes & mode)) continue;
    for (std::size_t j = i + 1; j < filters.size(); ++j)
      if ((filters[j].modes & mode) && better(filters[j].width_hz, filters[i].width_hz))
        return filters[j].width_hz;
    // Only the mode's first entry may serve as the normal width, so the search ends here even
    // without a match.
    return 0;
  }
  return 0;
}

}  // namespace

std::string VfoNames(Bits vfos) { return Names(vfos, kVfoNames); }
std::string ModeNames(Bits modes) { return Names(modes, kModeNames); }
std::string LevelNames(Bits levels) { return Names(levels, kLevelNames); }
std::string FunctionNames(Bits functions) { return Names(functions, {}); }

// Walks the table rather than the bits, because one bit may have two spellings and Names stops at
// the first.
std::string ModeSpellings(Bits modes) {
  std::string text;
  for (const Named& named : kModeSpellings)
    if (modes & named.bit) text += (text.empty() ? "" : " ") + std::string(named.name);
  return text;
}

std::string_view ModeName(Bits mode) {
  // Needs an exact match: a mask of several modes gives an empty name.
  for (const Named& named : kModeNames)
    if (named.bit == mode) return named.name;
  return {};
}

std::vector<Filter> Filters() {
  // The normal widths must stay ahead of the choices, since the first entry holding a mode is read
  // as its normal filter.
  std::vector<Filter> filters = {{kLsb | kUsb, NormalPassband("USB")},
                                 {kCw | kCwR | kRtty | kRttyR, NormalPassband("CW")},
                                 {kAm, NormalPassband("AM")},
                                 {kFm, NormalPassband("FM")}};
  // A choice may repeat a normal width; the strict comparisons for narrow and wide pass over it.
  for (const FilterPair& pair : PassbandChoices()) filters.push_back({kModes, pair.width_hz});
  return filters;
}

long NormalWidth(Bits mode) {
  // The reverse modes go by the filters of their own.
  if (mode == kCwR) mode = kCw;
  if (mode == kRttyR) mode = kRtty;
  // USB stops at the first entry with 2700; a mask that shares no bit with an entry ends at 0.
  for (const Filter& filter : Filters())
    if (filter.modes & mode) return filter.width_hz;
  return 0;
}

long NarrowWidth(Bits mode) {
  return WidthAfterNormal(mode, [](long width, long normal) { return width < normal; });
}

long WideWidth(Bits mode) {
  return WidthAfterNormal(mode, [](long width, long normal) { return width > normal; });
}

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const Range> ReceiveRanges() { return kReceive; }
std::span<const Range> TransmitRanges() { return kTransmit; }

// 100 clicks of 20 Hz make 2000 Hz, well under the kMaxOffsetHz a request may name.
long MaxOffsetHz() { return kMaxOffsetClicks * kOffsetStepHz; }

std::string FrequencyText(long hz) {
  char text[32];
  const auto value = static_cast<double>(hz);
  // Both signs are tested so that a negative value gets the unit of its size: 999 gives "999.0
  // Hz", -2700 gives "-2.7000 kHz" and 1000000 gives "1.0000000 MHz".
  if (hz >= 1'000'000 || hz <= -1'000'000)
    std::snprintf(text, sizeof text, "%.7f MHz", value / 1e6);
  else if (hz >= 1'000 || hz <= -1'000)
    std::snprintf(text, sizeof text, "%.4f kHz", value / 1e3);
  else
    std::snprintf(text, sizeof text, "%.1f Hz", value);
  return text;
}

}  // namespace halverin::caps
