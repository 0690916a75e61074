// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Contacts: the session's entries and the logbook as last loaded. Both
// tables keep their last slot empty as the end mark.
#include <array>
#include <string>

namespace halverin {

struct LogRecord {
  std::string callSign, freqText, modeName, date, time, rst, notes;
  bool operator==(const LogRecord&) const = default;
};

constexpr int kLogSlots = 201;
constexpr int kMaxContacts = kLogSlots - 1;
using LogTable = std::array<LogRecord, kLogSlots>;

struct LogbookState {
  LogTable SessionTable;
  int SessionCount = 0;
  // The session's first slots that are in the file already, this run.
  int appended_count = 0;
  LogTable LogbookTable;
};

inline int UnappendedCount(const LogbookState& log) {
  return log.SessionCount - log.appended_count;
}

}  // namespace halverin
