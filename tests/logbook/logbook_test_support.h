// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the logbook tests share: contacts, logbook files, the listing's pages
// as the operator sees them, and the current directory in a scratch one.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/program.h"
#include "support/key_script.h"
#include "support/scratch_dir.h"

namespace halverin::test {

// One operation run on its own on the doubles, the port open and reception
// armed, so answers that arrive are parsed as in the running program.
struct Direct {
  Direct() {
    s.port.Open('1');
    p.state.reception_armed = true;
  }
  Scenario s;
  Program p{s.io, ProgramState{}};
};

// Contact number n as entered: call sign "CALL<n>", note "note <n>".
inline LogRecord Contact(int n) {
  return LogRecord{"CALL" + std::to_string(n), " 14.195.00", "USB", "01-15-1995", "14:30:05", "59",
                   "note " + std::to_string(n)};
}

// The table with contacts 0 to count - 1.
inline LogTable SessionOf(int count) {
  LogTable table;
  for (int n = 0; n < count; ++n) table[n] = Contact(n);
  return table;
}

// The logbook lines of contacts 0 to count - 1, as the program appends them.
inline std::string LogbookOf(int count) {
  std::string lines;
  for (int n = 0; n < count; ++n)
    lines += "CALL" + std::to_string(n) + ", 14.195.00,USB,01-15-1995,14:30:05,59,note " +
             std::to_string(n) + "\r\n";
  return lines;
}

// The three answers of a logbook entry, Enter after each.
inline Keys EntryAnswers(const std::string& call_sign, const std::string& report,
                         const std::string& note) {
  return Chars(call_sign + "\r") + Chars(report + "\r") + Chars(note + "\r");
}

inline void PressAll(Scenario& s, const Keys& keys) {
  for (const Key& key : keys) s.Press(key);
}

// What one screen of a listing shows.
struct Page {
  std::vector<int> slots;  // the contact numbers on rows 4, 6, ... 20
  bool at_break = false;   // the (C)ontinue or (A)bort question is up
  bool end_mark = false;   // the end mark stands on row 1
  bool warning = false;    // the almost-full warning stands on row 1
  bool operator==(const Page&) const = default;
};

inline void PrintTo(const Page& page, std::ostream* os) {
  *os << "{slots";
  for (int slot : page.slots) *os << ' ' << slot;
  *os << (page.at_break ? ", at break" : "") << (page.end_mark ? ", end mark" : "")
      << (page.warning ? ", warning" : "") << "}";
}

inline std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline Page PageShown(const Scenario& s, int end_mark_col, const std::string& end_mark) {
  static const std::string kWarning = "CAUTION ! LOGBOOK IS ALMOST FULL";
  static const std::string kBreakQuestion = " (C)ontinue   or   (A)bort";
  Page page;
  for (int row = 4; row <= 20; row += 2) {
    const std::string number = Trimmed(s.Text(row, 1, 6));
    if (!number.empty()) page.slots.push_back(std::stoi(number));
  }
  page.at_break = s.Text(2, 27, static_cast<int>(kBreakQuestion.size())) == kBreakQuestion;
  page.end_mark = s.Text(1, end_mark_col, static_cast<int>(end_mark.size())) == end_mark;
  page.warning = s.Text(1, 30, static_cast<int>(kWarning.size())) == kWarning;
  return page;
}

// Looks at the listing at every page break and at its end; `break_keys`
// answer the breaks in turn, a blank ends the listing.
inline void ScriptListing(Scenario& s, const Keys& break_keys, std::vector<Page>& pages,
                          int end_mark_col, const std::string& end_mark) {
  const auto look = [&s, &pages, end_mark_col, end_mark] {
    pages.push_back(PageShown(s, end_mark_col, end_mark));
  };
  for (const Key& key : break_keys) {
    s.Then(look);
    s.Press(key);
  }
  s.Then(look);
  s.Press(" ");
}

// The slots from `first`, `count` of them.
inline std::vector<int> SlotRange(int first, int count) {
  std::vector<int> slots;
  for (int n = first; n < first + count; ++n) slots.push_back(n);
  return slots;
}

}  // namespace halverin::test
