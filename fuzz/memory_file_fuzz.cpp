// SPDX-License-Identifier: GPL-3.0-or-later
// Memory-file bytes through the reader, the record display and the
// memory-write command. Invariants: a table written by the program reads
// back to the same table; every command built from a record has no byte
// below 20h and no ";" but its last; a record shows only at its channel's
// place in the grid.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/program.h"
#include "fuzz_check.h"
#include "memory/channel_grid.h"
#include "memory/memory_file.h"
#include "memory/memory_write_command.h"
#include "platform_doubles.h"
#include "read_back.h"
#include "screen_fields.h"

namespace halverin::fuzz {
namespace {

using Field = std::string MemoryRecord::*;
constexpr Field kKept[] = {&MemoryRecord::split,      &MemoryRecord::channel,
                           &MemoryRecord::frequency,  &MemoryRecord::mode,
                           &MemoryRecord::lockout,    &MemoryRecord::toneEncode,
                           &MemoryRecord::toneNumber, &MemoryRecord::notes};

void RequireSendable(const std::string& command) {
  for (std::size_t i = 0; i < command.size(); ++i) {
    Require(static_cast<unsigned char>(command[i]) >= 0x20, "no command byte below 20h");
    Require((command[i] == ';') == (i + 1 == command.size()), "a command ends at its only \";\"");
  }
}

// The grid place from the rules: the value of the channel's leading digits
// (a text without any counts as 0, like every number taken from a text), 00
// to 99; an empty channel is an empty slot.
bool PlaceOf(const std::string& channel, int& row, int& col) {
  static constexpr int kRecordCols[] = {3, 19, 35, 50, 65};
  long value = 0;
  std::size_t digits = 0;
  while (digits < channel.size() && std::isdigit(static_cast<unsigned char>(channel[digits]))) {
    value = value * 10 + (channel[digits++] - '0');
    if (value > 99) return false;
  }
  if (channel.empty()) return false;
  row = 4 + static_cast<int>(value) % 20;
  col = kRecordCols[value / 20];
  return true;
}

void ShowWatched(Program& p, int slot) {
  const TextScreen before = p.io.screen;
  ShowMemoryRecord(p.io.screen, p.state.memory[slot]);
  FieldMask mask;
  int row = 0, col = 0;
  // The frequency in nine cells, a blank and the mode in three.
  if (PlaceOf(p.state.memory[slot].channel, row, col)) mask.Allow(row, col, col + 12);
  const CellPlace outside = FirstWriteOutside(before, p.io.screen, mask);
  if (outside.row == 0) return;
  std::fprintf(stderr, "slot %d, channel \"%s\": row %d column %d\n", slot,
               p.state.memory[slot].channel.c_str(), outside.row, outside.col);
  Broken("a record shows only at its channel's place");
}

void LoadWatched(Program& p, std::string_view bytes) {
  LoadMemoryRecords(bytes, p.state.memory, [&p](int slot, const MemoryFileRecord&) {
    RequireSendable(MemoryWriteCommand(p.state.memory[slot]));
    ShowWatched(p, slot);
  });
}

MemoryTable ReadBack(const std::string& text) {
  MemoryTable table{};
  const int records = LoadMemoryRecords(text, table, {});
  Require(records == kMemoryFileSlots, "a file the program writes holds 100 records");
  return table;
}

bool SameTable(const MemoryTable& a, const MemoryTable& b) {
  for (int slot = 0; slot < kMemorySlots; ++slot)
    for (const Field field : kKept)
      if (a[slot].*field != b[slot].*field) return false;
  return true;
}

void RequireRoundTrip(const MemoryTable& table) {
  const std::string text = MemoryFileText(table);
  const MemoryTable back = ReadBack(text);
  for (int slot = 0; slot < kMemoryFileSlots; ++slot) {
    for (const Field field : kKept)
      Require(back[slot].*field == AsReadBack(table[slot].*field),
              "every field reads back as written");
    Require(back[slot].reserved2.empty() && back[slot].reserved9.empty(),
            "the reserved fields read back empty");
  }
  Require(SameTable(ReadBack(MemoryFileText(back)), back),
          "a table read from the program's file is written and read back unchanged");
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin;
  fuzz::PlatformDoubles doubles;
  Program p{doubles.io, ProgramState{}};
  DrawChannelGrid(p.io.screen);
  fuzz::LoadWatched(p, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::RequireRoundTrip(p.state.memory);
  return 0;
}
