// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel grid of the memory-file utilities: the numbers 00 to 99 in five
// blocks of twenty on rows 4 to 23, a record's frequency and mode beside its
// number.
#include <optional>
#include <string>
#include <string_view>

#include "core/memory_table.h"
#include "platform/text_screen.h"

namespace halverin {

// The labels only, in yellow on black.
void DrawChannelGrid(TextScreen& screen);

// The record at its channel's place: nothing for an empty record or a channel
// number outside 00 to 99.
void ShowMemoryRecord(TextScreen& screen, const MemoryRecord& record);

struct GridPlace {
  int row, col;
};
// Where the record of this channel text is shown (its leading digits count).
std::optional<GridPlace> RecordPlace(std::string_view channel);

// Nine characters in megahertz with five decimals, from the 11 digits of hertz.
std::string GridFrequencyText(std::string_view frequency);

// Three characters; "???" for a mode the utilities do not store.
std::string GridModeName(std::string_view mode);

}  // namespace halverin
