// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data files read one line at a time: every line that holds more than
// blanks is one record of its own, whatever the lines before it hold, so a
// line cut short, a stray quote or an empty line never moves a field of
// another line.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halverin {

// Longer than any record a person or a program writes; past it a line is
// kept no further, so an odd file cannot make a reader take it into memory.
constexpr std::size_t kRecordLineLimit = std::size_t{1} << 20;

struct RecordLine {
  int number = 0;                   // counted from 1; every line end (CR LF, LF or CR) counts
  std::string text;                 // the line without its end, NUL and 1Ah bytes dropped
  std::vector<std::string> fields;  // always as many as asked for; those missing are empty
  int held = 0;                     // how many fields the line held
  bool whole = true;                // the line held every field
  bool more_fields = false;         // the last field holds commas that began fields past it
  std::size_t cut = 0;              // bytes past kRecordLineLimit, not in `text` or the fields
};

// The records of data handed over piece by piece, as a file is read, one at
// a time: memory follows the longest line, not the file. A UTF-8 byte-order
// mark at the start is skipped; NUL and 1Ah bytes count for nothing; a line
// of nothing but blanks and tabs is no record. Within a line the fields
// follow the usual rules (blanks and tabs around a field dropped, a field
// opened by a double quote runs to the closing quote of the same line; a
// quote never closed on its line is an ordinary character), and the last
// field takes the rest of the line, commas included.
//
// A 1Ah (the DOS end-of-file mark) ends the data only where nothing but
// blanks, tabs, NULs, line ends and 1Ah bytes follow it; one that more data
// follow is a stray byte, and the line it stands on is handed to `stray`
// once the data after it are met.
class RecordLineReader {
 public:
  using EachLine = std::function<void(RecordLine&)>;
  using EachStray = std::function<void(int line)>;

  RecordLineReader(int field_count, EachLine each, EachStray stray = {});

  void Feed(std::string_view bytes);
  // The end of the data: a last line without its line end is read.
  void Finish();

 private:
  void Take(char c);
  void EndLine();
  void MarkSeen();
  void DataSeen();

  std::size_t field_count_;
  EachLine each_;
  EachStray stray_;
  std::string head_;  // the first bytes, until it is known whether they are a byte-order mark
  bool head_done_ = false;
  int number_ = 1;
  std::string line_;
  bool line_holds_data_ = false;
  std::size_t cut_ = 0;
  bool after_cr_ = false;
  std::vector<int> marks_;  // lines of the 1Ah bytes not yet followed by data
};

// All records of `data` at once (the reader above, fed once).
std::vector<RecordLine> RecordLines(std::string_view data, int field_count);

// The lines of `data` holding a 1Ah that more data follow.
std::vector<int> StrayMarkLines(std::string_view data);

// What a writer puts before lines written behind `data` so that they start
// lines of their own: CR LF when the last line has no line end, else nothing.
std::string LineEndBefore(std::string_view data);

}  // namespace halverin
