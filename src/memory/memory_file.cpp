#include "memory/memory_file.h"

#include <array>
#include <optional>
#include <utility>

#include "core/field_writer.h"
#include "platform/failure.h"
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

bool Reserved(Field field) {
  return field == &MemoryRecord::reserved2 || field == &MemoryRecord::reserved9;
}

}  // namespace

std::string MemoryFileLine(const MemoryRecord& record) {
  std::string line;
  for (const Field field : kFileOrder) {
    if (field != kFileOrder.front()) line += ',';
    line += Reserved(field) ? std::string(" ") : FieldAsWritten(record.*field);
  }
  return line + "\r\n";
}

std::string MemoryFileText(const MemoryTable& table) {
  std::string text;
  for (int slot = 0; slot < kMemoryFileSlots; ++slot) text += MemoryFileLine(table[slot]);
  return text;
}

void WriteMemoryFile(const MemoryTable& table, const std::string& file_name) {
  ReplaceFile(file_name, MemoryFileText(table));
}

FieldReader OpenMemoryFile(const std::string& file_name) {
  return FieldReader(ReadWholeFile(file_name));
}

void ReadMemoryRecord(FieldReader& file, MemoryTable& table, int slot) {
  if (slot < 0 || slot >= kMemorySlots)
    throw Failure(FailureKind::Other, FailureSource::Program,
                  "no memory slot " + std::to_string(slot));
  MemoryRecord record;
  for (const Field field : kFileOrder) {
    std::optional<std::string> text = file.NextField();
    if (!text) {
      table[slot] = record;
      throw Failure(FailureKind::Other, FailureSource::File,
                    "a memory record cut short by the end of the file");
    }
    record.*field = std::move(*text);
  }
  table[slot] = record;
}

int LoadMemoryRecords(FieldReader& file, MemoryTable& table,
                      const std::function<void(int slot)>& after_record) {
  int slot = 0;
  for (; slot < kMemorySlots && file.DataRemain(); ++slot) {
    ReadMemoryRecord(file, table, slot);
    if (after_record) after_record(slot);
  }
  return slot;
}

}  // namespace halverin
