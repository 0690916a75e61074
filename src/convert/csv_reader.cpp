// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/csv_reader.h"

namespace halverin {
namespace {

// Splits CSV text into rows of fields in a single pass. ReadCsv drops a leading byte order mark
// and hands the rest to a CsvScanner, whose Rows calls Field until a field ends its row. Both work
// on one shared position and line count, so each character must be consumed exactly once.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvScanner {
 public:
  explicit CsvScanner(std::string_view text) : text_(text) {}

  std::vector<CsvRow> Rows() {
    while (pos_ < text_.size()) {
      // The line is noted before the fields are read, because a quoted line end moves `line_` on.
      CsvRow row{line_, {}};
      bool row_ends = false;
      while (!row_ends) row.fields.push_back(Field(row_ends));
      // A blank line scans as one empty field and is dropped; a line "," has two and stays.
      if (row.fields.size() > 1 || !row.fields.front().empty()) rows_.push_back(std::move(row));
    }
    // Moves the rows out, so a scanner is good for one call.
    return std::move(rows_);
  }

 private:
  // One field and the separator after it; `row_ends` when that was a line
  // end or the end of the text.
  std::string Field(bool& row_ends) {
    std::string field;
    bool quoted = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (quoted) {
        ++pos_;
        if (c != '"') {
          CountLineEnd(c);
          field += c;
        } else if (pos_ < text_.size() && text_[pos_] == '"') {
          field += '"';
          ++pos_;
        } else {
          quoted = false;
        }
      } else if (c == '"') {
        // A quote may open anywhere in a field: ab"c,d" reads as abc,d.
        quoted = true;
        ++pos_;
      } else if (c == ',') {
        ++pos_;
        return field;
      } else if (c == '\r' || c == '\n') {
        SkipLineEnd();
        row_ends = true;
        return field;
      } else {
        field += c;
        ++pos_;
      }
    }
    // The text ran out, perhaps inside an open quote; what was gathered still counts as the last
    // field.
    row_ends = true;
    return field;
  }

  // Inside a quoted field: a CR LF pair counts once, at its LF.
  void CountLineEnd(char c) {
    // `pos_` is already past `c` here, whereas SkipLineEnd starts with `pos_` on the line end.
    const bool pair = c == '\r' && pos_ < text_.size() && text_[pos_] == '\n';
    if ((c == '\r' && !pair) || c == '\n') ++line_;
  }

  void SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::vector<CsvRow> rows_;
};

}  // namespace

std::vector<CsvRow> ReadCsv(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  return CsvScanner(text).Rows();
}

}  // namespace halverin
