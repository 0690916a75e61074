// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory files: one line of ten fields per slot, slots 0 to 99, CR LF after
// every line and nothing after the last.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
std::string ReadMemoryFile(const std::string& file_name);

// One record of a memory file and the line it stands on.
struct MemoryFileRecord {
  int line = 0;  // counted from 1, every line end (CR LF, LF or CR) counting
  MemoryRecord record;
  int fields = 0;  // how many of the ten the line held; the rest are empty
};

// The records of a memory file's data, one for each line that holds more
// than blanks and tabs, by the rules of core/record_lines.h: a 1Ah ends the
// data only where nothing but filler follows it. A byte-order mark at the
// start is skipped. Commas past the tenth field belong to the notes.
std::vector<MemoryFileRecord> MemoryFileRecords(std::string_view data);

// Whether the record holds every field its memory-write command is made of,
// or is an empty slot; a line cut short of those would send a command the
// radio cannot take.
bool CarriesItsCommand(const MemoryFileRecord& record);

// Reads the records of the data into slots 0 upward, running `after_record`
// with each slot filled. Stops at the table's last slot: records after the
// 101st are not read. Gives the number of records read.
using AfterMemoryRecord = std::function<void(int slot, const MemoryFileRecord& record)>;
int LoadMemoryRecords(std::string_view data, MemoryTable& table,
                      const AfterMemoryRecord& after_record);
int LoadMemoryRecords(const std::vector<MemoryFileRecord>& records, MemoryTable& table,
                      const AfterMemoryRecord& after_record);

// How many of the records hold anything (a field other than the reserved
// ones) and stand after the 100th, where no file the program writes has
// room for them.
int RecordsPastTheFile(const std::vector<MemoryFileRecord>& records);

}  // namespace halverin
