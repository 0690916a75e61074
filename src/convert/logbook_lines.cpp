/*
 * Cuts logbook data into numbered lines and reads each one as a record of its own. LogbookLines
 * finds the line ends, and ReadLine gives every line a fresh FieldReader, so a short line cannot
 * borrow fields from the next.
 */
#include "convert/logbook_lines.h"

#include <algorithm>
#include <optional>

#include "core/field_reader.h"
#include "logbook/logbook_file.h"

namespace halverin {
namespace {

LoggedLine ReadLine(int number, std::string_view text) {
  LoggedLine line{number, std::string(text), {}, true, false};
  FieldReader fields(text);
  line.whole = ReadLogRecord(fields, line.record);
  // Empty fields after the record do not count as more text.
  for (std::optional<std::string> more = fields.NextField(); more; more = fields.NextField())
    line.more_fields = line.more_fields || !more->empty();
  return line;
}

bool Blank(std::string_view text) {
  // The length is given because the literal holds a NUL, which would otherwise end it.
  return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

}  // namespace

std::vector<LoggedLine> LogbookLines(std::string_view data) {
  data = data.substr(0, data.find('\x1A'));
  std::vector<LoggedLine> lines;
  int number = 1;
  // The number also rises for blank lines, which are left out of the result.
  for (std::size_t start = 0; start < data.size(); ++number) {
    const std::size_t end = std::min(data.find_first_of("\r\n", start), data.size());
    const std::string_view text = data.substr(start, end - start);
    if (!Blank(text)) lines.push_back(ReadLine(number, text));
    start = end;
    if (start < data.size() && data[start] == '\r') ++start;
    if (start < data.size() && data[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace halverin
