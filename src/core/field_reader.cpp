// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_reader.h"

#include <algorithm>
#include <iterator>

namespace halverin {
namespace {

constexpr char kDataEnd = '\x1A';
constexpr char kCr = '\r';
constexpr char kLf = '\n';

std::string Cleaned(std::string_view data) {
  data = data.substr(0, data.find(kDataEnd));
  std::string cleaned;
  cleaned.reserve(data.size());
  std::copy_if(data.begin(), data.end(), std::back_inserter(cleaned),
               [](char c) { return c != '\0'; });
  return cleaned;
}

}  // namespace

FieldReader::FieldReader(std::string_view data) : data_(Cleaned(data)) {}

std::optional<std::string> FieldReader::NextField() {
  if (!DataRemain() && !after_comma_) return std::nullopt;
  after_comma_ = false;  // a comma at the very end still promises a field
  SkipBlanks();
  if (DataRemain() && data_[pos_] == '"') return QuotedField();
  return PlainField();
}

void FieldReader::SkipBlanks() {
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
}

// A comma or a line end: CR LF, or CR or LF alone, as DOS and Unix editors
// leave them. Anything else is left to start the next field.
void FieldReader::ConsumeSeparator() {
  if (pos_ >= data_.size()) return;
  const char c = data_[pos_];
  if (c != ',' && c != kCr && c != kLf) return;
  ++pos_;
  if (c == ',') after_comma_ = true;
  if (c == kCr && pos_ < data_.size() && data_[pos_] == kLf) ++pos_;
}

std::string FieldReader::QuotedField() {
  const std::size_t start = pos_ + 1;
  const std::size_t close = std::min(data_.find('"', start), data_.size());
  std::string field = data_.substr(start, close - start);
  pos_ = std::min(close + 1, data_.size());
  if (close == data_.size()) return field;
  SkipBlanks();
  ConsumeSeparator();
  return field;
}

std::string FieldReader::PlainField() {
  const std::size_t end = std::min(data_.find_first_of(",\r\n", pos_), data_.size());
  std::string field = data_.substr(pos_, end - pos_);
  field.erase(field.find_last_not_of(" \t") + 1);
  pos_ = end;
  ConsumeSeparator();
  return field;
}

TypedField ReadTypedField(std::string_view line) {
  FieldReader reader(line);
  TypedField typed{reader.NextField().value_or(""), false};
  const std::string_view rest = reader.Rest();
  typed.more_follows = rest.find_first_not_of(" \t") != std::string_view::npos;
  return typed;
}

}  // namespace halverin
