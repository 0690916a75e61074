#include "logbook/logbook_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "core/field_reader.h"
#include "core/field_writer.h"
#include "core/lead_before_records.h"
#include "platform/text_file.h"

namespace halverin {
namespace {

using Field = std::string LogRecord::*;

constexpr std::array<Field, 7> kFileOrder = {
    &LogRecord::callSign, &LogRecord::freqText, &LogRecord::modeName, &LogRecord::date,
    &LogRecord::time,     &LogRecord::rst,      &LogRecord::notes,
};

}  // namespace

bool ReadLogRecord(FieldReader& file, LogRecord& record) {
  for (const Field field : kFileOrder) {
    std::optional<std::string> text = file.NextField();
    if (!text) return false;
    record.*field = std::move(*text);
  }
  return true;
}

std::string LogbookPath(const std::string& directory) {
  return (std::filesystem::path(directory.empty() ? "." : directory) / "logbook.lgb").string();
}

std::string LogbookLine(const LogRecord& record) {
  std::string line;
  for (const Field field : kFileOrder) {
    if (field != kFileOrder.front()) line += ',';
    line += FieldAsWritten(record.*field);
  }
  return line + "\r\n";
}

int AppendSession(const LogTable& session, int first, int session_count,
                  const std::string& directory) {
  std::string lines;
  const int entries = std::clamp(session_count, 0, kLogSlots);
  int slot = std::clamp(first, 0, entries);
  for (; slot < entries && !session[slot].callSign.empty(); ++slot)
    lines += LogbookLine(session[slot]);
  // A hand-edited file may end anywhere in a record; the new ones must still
  // read back whole.
  AppendToFile(LogbookPath(directory), lines, [](std::string_view data) {
    return LeadBeforeRecords(data, static_cast<int>(kFileOrder.size()));
  });
  return slot;
}

int LoadLogbook(LogTable& table, const std::string& directory) {
  FieldReader file(ReadFileStart(LogbookPath(directory)));
  table = LogTable{};
  int slot = 0;
  for (; slot < kMaxContacts && file.DataRemain(); ++slot) {
    if (!ReadLogRecord(file, table[slot])) throw LogbookCutShort();
  }
  return slot;
}

}  // namespace halverin
