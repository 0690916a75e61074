// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text read field by field as a stream: blanks and tabs around a field dropped, a
// quoted field running to its closing quote, commas and line ends (CR LF, CR
// or LF) separating fields alike. Typed answers are read so; data files are
// read one line per record instead (core/record_lines.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace halverin {

class FieldReader {
 public:
  // The data end at the first byte 1Ah; NUL bytes count for nothing.
  explicit FieldReader(std::string_view data);

  // Whether any byte of data is left. Asked before a record, not a field.
  bool DataRemain() const { return pos_ < data_.size(); }

  // The next field; nothing when the data ended with the previous field,
  // which the caller reports as a failure.
  std::optional<std::string> NextField();

  // The bytes not read yet.
  std::string_view Rest() const { return std::string_view(data_).substr(pos_); }

 private:
  void SkipBlanks();
  void ConsumeSeparator();
  std::string QuotedField();
  std::string PlainField();

  std::string data_;
  std::size_t pos_ = 0;
  bool after_comma_ = false;
};

// A line typed at a question, taken as one field.
struct TypedField {
  std::string text;
  // More than blanks follow the field: the question is asked again.
  bool more_follows = false;
};
TypedField ReadTypedField(std::string_view line);

}  // namespace halverin
