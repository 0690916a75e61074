// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/filters.h"

#include <algorithm>
#include <cstdlib>

#include "core/answer_fields.h"

namespace halverin {
namespace {

// Holds the filter tables of both IFs and works out passband widths from them. A code means
// something only within its own table: "002" is blank in the first IF but 12 kHz in the second.
// PassbandHz looks up both halves of an answer, while NearestPassband goes the other way, from a
// width to a pair of codes.
constexpr IfFilter kFirstIf[] = {
    {"000", "     ", 0},    {"002", "     ", 0},   {"005", " 6K  ", 6000},
    {"007", " 2.7K", 2700}, {"009", " 500 ", 500}, {"010", " 270 ", 270},
};
constexpr IfFilter kSecondIf[] = {
    {"000", "     ", 0},    {"002", " 12k ", 12000}, {"003", "  6K ", 6000},
    {"005", " 6K  ", 6000}, {"007", " 2.7K", 2700},  {"009", " 500 ", 500},
};

// The pairs the filter dialog offers that differ in width: the narrow
// filters in both IFs, the wide ones with the first IF open.
constexpr FilterPair kChoices[] = {
    {"010", "009", 270},  {"009", "009", 500},   {"007", "007", 2700},
    {"002", "005", 6000}, {"002", "002", 12000},
};

}  // namespace

std::span<const IfFilter> FirstIfFilters() { return kFirstIf; }
std::span<const IfFilter> SecondIfFilters() { return kSecondIf; }

const IfFilter* FilterOf(std::span<const IfFilter> filters, std::string_view code) {
  for (const IfFilter& f : filters)
    if (f.code == code) return &f;
  return nullptr;
}

std::optional<long> PassbandHz(std::string_view fl_answer) {
  const IfFilter* first = FilterOf(kFirstIf, Mid(fl_answer, 3, 3));
  const IfFilter* second = FilterOf(kSecondIf, Mid(fl_answer, 6, 3));
  long width = 0;
  // Unknown codes and zero widths set no bound: "FL007009" gives the smaller of 2700 and 500, and
  // "FL002005" gives 6000 from the second filter alone.
  for (const IfFilter* f : {first, second})
    if (f && f->width_hz > 0) width = width == 0 ? f->width_hz : std::min(width, f->width_hz);
  if (width == 0) return std::nullopt;
  return width;
}

std::span<const FilterPair> PassbandChoices() { return kChoices; }

const FilterPair& NearestPassband(long width_hz) {
  const FilterPair* best = &kChoices[0];
  for (const FilterPair& pair : kChoices)
    if (std::labs(pair.width_hz - width_hz) < std::labs(best->width_hz - width_hz)) best = &pair;
  return *best;
}

}  // namespace halverin
