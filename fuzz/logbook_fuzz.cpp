// SPDX-License-Identifier: GPL-3.0-or-later
// Logbook bytes in a scratch directory through the load, the listing, the
// append and the reload. Invariants: the appended contacts read back as
// written, whatever the old file ends with; an append of nothing leaves the
// file as it was; the listing keeps to rows 1 to 22 and ends on its keys.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "logbook/logbook_display.h"
#include "logbook/logbook_file.h"
#include "platform/failure.h"
#include "platform_doubles.h"
#include "read_back.h"
#include "support/scratch_dir.h"

namespace halverin::fuzz {
namespace {

using Field = std::string LogRecord::*;
constexpr Field kFields[] = {&LogRecord::callSign, &LogRecord::freqText, &LogRecord::modeName,
                             &LogRecord::date,     &LogRecord::time,     &LogRecord::rst,
                             &LogRecord::notes};
constexpr int kMostKeys = 40;

// The program reads "logbook.lgb" in its current directory.
const test::ScratchDir& Directory() {
  static const test::ScratchDir dir;
  static const bool entered = (std::filesystem::current_path(dir.path()), true);
  (void)entered;
  return dir;
}

// Rows 23 to 25 stay as the listing's cleared screen left them.
void RequireListingRows(const TextScreen& s) {
  for (int row = 23; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      Require(s.At(row, col) == Cell{' ', 0, 0}, "the listing keeps to rows 1 to 22");
}

// Alt-D with C at every page break; the screen is looked at before each key.
void ListWatched(PlatformDoubles& doubles) {
  Program p{doubles.io, ProgramState{}};
  for (int i = 0; i < kMostKeys; ++i) {
    doubles.wait.script.push_back({test::Step::Kind::Action, {}, {}, [&doubles] {
                                     if (doubles.screen.At(2, 1).bg == 3)
                                       RequireListingRows(doubles.screen);
                                   }});
    doubles.wait.script.push_back({test::Step::Kind::KeyPress, "C", {}, {}});
  }
  try {
    ShowLogbook(p);
  } catch (const test::ScriptExhausted&) {
    Broken("the listing ends on its keys");
  }
}

std::vector<LogRecord> Contacts(FuzzedDataProvider& in) {
  std::vector<LogRecord> contacts(in.ConsumeIntegralInRange(0, 3));
  for (LogRecord& contact : contacts) {
    for (const Field field : kFields) contact.*field = in.ConsumeRandomLengthString(24);
    if (AsReadBack(contact.callSign).empty()) contact.callSign = "N0CALL";
  }
  return contacts;
}

int Reload(LogTable& table) {
  try {
    return LoadLogbook(table, Directory().path()).listed;
  } catch (const Failure&) {
    std::fprintf(stderr, "the file after the append:\n");
    for (const char c : Directory().Read("logbook.lgb")) std::fprintf(stderr, "%02X ", c & 0xFF);
    std::fprintf(stderr, "\n");
    Broken("the logbook reads whole after an append");
  }
}

void RequireReadBack(const std::vector<LogRecord>& contacts) {
  LogTable table;
  const int records = Reload(table);
  if (records == kMaxContacts) return;  // the appended ones may lie beyond the load's bound
  const int first = records - static_cast<int>(contacts.size());
  Require(first >= 0, "every appended contact is read back");
  for (std::size_t i = 0; i < contacts.size(); ++i)
    for (const Field field : kFields)
      Require(table[first + i].*field == AsReadBack(contacts[i].*field),
              "an appended contact reads back as written");
}

void AppendWatched(const std::vector<LogRecord>& contacts, const std::string& old_bytes) {
  LogTable session;
  for (std::size_t i = 0; i < contacts.size(); ++i) session[i] = contacts[i];
  const int count = static_cast<int>(contacts.size());
  Require(AppendSession(session, 0, count, Directory().path()) == count,
          "every contact of the session is appended");
  if (contacts.empty()) {
    Require(Directory().Read("logbook.lgb") == old_bytes, "an append of nothing changes nothing");
    return;
  }
  RequireReadBack(contacts);
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin;
  FuzzedDataProvider in(data, size);
  const std::vector<LogRecord> contacts = fuzz::Contacts(in);
  const std::string old_bytes = in.ConsumeRemainingBytesAsString();
  fuzz::Directory().Write("logbook.lgb", old_bytes);
  fuzz::PlatformDoubles doubles;
  fuzz::ListWatched(doubles);
  fuzz::AppendWatched(contacts, old_bytes);
  return 0;
}
