// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data files read one line at a time: every line that holds more than
// blanks is one record of its own, whatever the lines before it hold, so a
// line cut short, a stray quote or an empty line never moves a field of
// another line.
#include <string>
#include <string_view>
#include <vector>

namespace halverin {

struct RecordLine {
  int number = 0;                   // counted from 1; every line end (CR LF, LF or CR) counts
  std::string text;                 // the line without its end, NUL and 1Ah bytes dropped
  std::vector<std::string> fields;  // always as many as asked for; those missing are empty
  int held = 0;                     // how many fields the line held
  bool whole = true;                // the line held every field
  bool more_fields = false;         // the last field holds commas that began fields past it
};

// The records of `data`, which end where the caller's data end. A UTF-8
// byte-order mark at the start is skipped; NUL and 1Ah bytes count for
// nothing; a line of nothing but blanks is no record. Within a line the
// fields follow the usual rules (blanks around a field dropped, a field
// opened by a double quote runs to the closing quote of the same line; a
// quote never closed on its line is an ordinary character), and the last
// field takes the rest of the line, commas included.
std::vector<RecordLine> RecordLines(std::string_view data, int field_count);

// What a writer puts before lines written behind `data` so that they start
// lines of their own: CR LF when the last line has no line end, else nothing.
std::string LineEndBefore(std::string_view data);

}  // namespace halverin
