#pragma once
// Memory files: one line of ten fields per slot, slots 0 to 99, CR LF after
// every line and nothing after the last.
#include <functional>
#include <string>

#include "core/field_reader.h"
#include "core/memory_table.h"

namespace halverin {

constexpr int kMemoryFileSlots = 100;

// One slot as its line of the file, CR LF included. The reserved fields are
// always one blank.
std::string MemoryFileLine(const MemoryRecord& record);

// Slots 0 to 99, exactly 100 lines.
std::string MemoryFileText(const MemoryTable& table);

// Creates or replaces the file. A failure leaves an old file as it was.
void WriteMemoryFile(const MemoryTable& table, const std::string& file_name);

// The file's data, read whole; the file is closed again at once. A file
// larger than any memory file is refused (kind Other), a missing one is
// FileNotFound.
FieldReader OpenMemoryFile(const std::string& file_name);

// The next ten fields into the slot. When the data end first, the slot
// holds the fields that were there and empty text for the rest, and the
// read fails (kind Other). A slot outside the table is refused the same way.
void ReadMemoryRecord(FieldReader& file, MemoryTable& table, int slot);

// Reads records into slots 0 upward while data remain, running
// `after_record` with each slot filled whole. Stops at the table's last
// slot: records after the 101st are not read. A record cut short by the end
// of the data fails as ReadMemoryRecord does, without `after_record`.
// Gives the number of whole records read.
int LoadMemoryRecords(FieldReader& file, MemoryTable& table,
                      const std::function<void(int slot)>& after_record);

}  // namespace halverin
