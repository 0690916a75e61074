// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/memory_file.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/field_writer.h"
#include "core/record_lines.h"
#include "platform/text_file.h"

namespace halverin {
namespace {

using Field = std::string MemoryRecord::*;

// The fields in the order in which they stand on a line.
constexpr std::array<Field, 10> kFileOrder = {
    &MemoryRecord::split,      &MemoryRecord::reserved2,  &MemoryRecord::channel,
    &MemoryRecord::frequency,  &MemoryRecord::mode,       &MemoryRecord::lockout,
    &MemoryRecord::toneEncode, &MemoryRecord::toneNumber, &MemoryRecord::reserved9,
    &MemoryRecord::notes,
};

// The command is made of the fields up to the tone number.
constexpr int kCommandFields = 8;

// Compares member pointers, not contents. Writing uses it to put one blank in place of the field's
// value, counting uses it to ignore the field.
bool Reserved(Field field) {
  return field == &MemoryRecord::reserved2 || field == &MemoryRecord::reserved9;
}

// Takes the line's fields by moving them out, so the line is used up afterwards. It needs a field
// for every entry of kFileOrder. The held count is carried along because a field that was missing
// and one that was empty look the same in the record.
MemoryFileRecord Read(RecordLine&& line) {
  MemoryFileRecord read{line.number, {}, line.held};
  for (std::size_t i = 0; i < kFileOrder.size(); ++i)
    read.record.*kFileOrder[i] = std::move(line.fields[i]);
  return read;
}

}  // namespace

std::string MemoryFileLine(const MemoryRecord& record) {
  std::string line;
  for (const Field field : kFileOrder) {
    // The comma goes before each field but the first, so none trails the notes. Comparing with
    // front() works because no member stands twice in kFileOrder.
    if (field != kFileOrder.front()) line += ',';
    line += Reserved(field) ? std::string(" ") : FieldAsWritten(record.*field);
  }
  return line + "\r\n";
}

std::string MemoryFileText(const MemoryTable& table) {
  std::string text;
  // Slots from kMemoryFileSlots on are not written, even when the table has them.
  for (int slot = 0; slot < kMemoryFileSlots; ++slot) text += MemoryFileLine(table[slot]);
  return text;
}

void WriteMemoryFile(const MemoryTable& table, const std::string& file_name) {
  ReplaceFile(file_name, MemoryFileText(table));
}

std::string ReadMemoryFile(const std::string& file_name) { return ReadWholeFile(file_name); }

std::vector<MemoryFileRecord> MemoryFileRecords(std::string_view data) {
  std::vector<MemoryFileRecord> records;
  for (RecordLine& line : RecordLines(data, static_cast<int>(kFileOrder.size())))
    records.push_back(Read(std::move(line)));
  return records;
}

// A line with three fields and a channel gives false, as 3 is below 8. With an empty channel the
// count does not matter.
bool CarriesItsCommand(const MemoryFileRecord& record) {
  return record.fields >= kCommandFields || record.record.channel.empty();
}

int LoadMemoryRecords(std::string_view data, MemoryTable& table,
                      const AfterMemoryRecord& after_record) {
  return LoadMemoryRecords(MemoryFileRecords(data), table, after_record);
}

int RecordsPastTheFile(const std::vector<MemoryFileRecord>& records) {
  const auto holds_something = [](const MemoryFileRecord& read) {
    return std::any_of(kFileOrder.begin(), kFileOrder.end(), [&read](Field field) {
      // Only an empty string counts as nothing here; a field holding a single blank makes the
      // record count.
      return !Reserved(field) && !(read.record.*field).empty();
    });
  };
  // This return also protects the iterator sum below, which would run past the end with fewer than
  // 100 records. With 103 records of which the 102nd is empty, the result is 2.
  if (records.size() <= static_cast<std::size_t>(kMemoryFileSlots)) return 0;
  return static_cast<int>(
      std::count_if(records.begin() + kMemoryFileSlots, records.end(), holds_something));
}

int LoadMemoryRecords(const std::vector<MemoryFileRecord>& records, MemoryTable& table,
                      const AfterMemoryRecord& after_record) {
  // The slot is the record's position among the records read, not its channel field or its line
  // number.
  const int count = std::min(static_cast<int>(records.size()), kMemorySlots);
  for (int slot = 0; slot < count; ++slot) {
    table[slot] = records[slot].record;
    // Runs after the slot is filled, so the callback can read the new record from the table. An
    // empty callback is skipped, as calling it would throw.
    if (after_record) after_record(slot, records[slot]);
  }
  return count;
}

}  // namespace halverin
