// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record_lines.h"

#include <algorithm>
#include <cstddef>

namespace halverin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Ignored(char c) { return c == '\0' || c == '\x1A'; }
bool LineEnd(char c) { return c == '\r' || c == '\n'; }

std::string WithoutIgnored(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
               [](char c) { return !Ignored(c); });
  return kept;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Reads the fields of one line from left to right.
class LineFields {
 public:
  explicit LineFields(std::string_view line) : line_(line) {}

  // Whether a field starts here: at the start of the line or after a separator.
  bool open() const { return open_; }

  std::string Next() {
    SkipBlanks();
    if (At('"')) {
      const std::size_t close = line_.find('"', pos_ + 1);
      if (close != std::string_view::npos) return Quoted(close);
    }
    return Plain();
  }

  // The rest of the line as the last field: blanks at both ends dropped, and
  // the quotes of a field that is one quoted text.
  std::string Rest(bool& more_fields) {
    const std::string_view rest = Trimmed(line_.substr(std::min(pos_, line_.size())));
    if (rest.size() >= 2 && rest.front() == '"' && rest.find('"', 1) == rest.size() - 1)
      return std::string(rest.substr(1, rest.size() - 2));
    more_fields = rest.find(',') != std::string_view::npos;
    return std::string(rest);
  }

 private:
  bool At(char c) const { return pos_ < line_.size() && line_[pos_] == c; }
  void SkipBlanks() {
    while (At(' ')) ++pos_;
  }

  // After the closing quote blanks are skipped and a comma ends the field;
  // anything else starts the next one.
  std::string Quoted(std::size_t close) {
    std::string field(line_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    SkipBlanks();
    open_ = pos_ < line_.size();
    if (At(',')) ++pos_;
    return field;
  }

  std::string Plain() {
    const std::size_t comma = std::min(line_.find(',', pos_), line_.size());
    std::string field(Trimmed(line_.substr(pos_, comma - pos_)));
    open_ = comma < line_.size();
    pos_ = open_ ? comma + 1 : comma;
    return field;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
  bool open_ = true;
};

RecordLine ReadLine(int number, std::string text, int field_count) {
  RecordLine record{number, std::move(text), {}, 0, true, false};
  record.fields.resize(static_cast<std::size_t>(std::max(field_count, 0)));
  LineFields line(record.text);
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (!line.open()) {
      record.whole = false;
      break;
    }
    const bool last = i + 1 == record.fields.size();
    record.fields[i] = last ? line.Rest(record.more_fields) : line.Next();
    ++record.held;
  }
  return record;
}

}  // namespace

std::vector<RecordLine> RecordLines(std::string_view data, int field_count) {
  if (data.starts_with(kByteOrderMark)) data.remove_prefix(kByteOrderMark.size());
  std::vector<RecordLine> records;
  int number = 1;
  for (std::size_t start = 0; start < data.size(); ++number) {
    const std::size_t end = std::min(data.find_first_of("\r\n", start), data.size());
    std::string text = WithoutIgnored(data.substr(start, end - start));
    if (text.find_first_not_of(' ') != std::string::npos)
      records.push_back(ReadLine(number, std::move(text), field_count));
    start = end;
    if (data.substr(start, 2) == "\r\n") ++start;
    if (start < data.size()) ++start;
  }
  return records;
}

std::string LineEndBefore(std::string_view data) {
  if (data.starts_with(kByteOrderMark)) data.remove_prefix(kByteOrderMark.size());
  const auto last = std::find_if_not(data.rbegin(), data.rend(), Ignored);
  if (last == data.rend() || LineEnd(*last)) return "";
  return "\r\n";
}

}  // namespace halverin
