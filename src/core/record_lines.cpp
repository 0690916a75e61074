// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/text_file.h"

namespace halverin {
namespace {

// Splits a byte stream into lines and each line into fields. Feed hands bytes one by one to Take,
// which collects them in line_ and at a line end calls EndLine; that has ReadLine cut the text up
// through a LineFields cursor and passes the record to the callback. The pending line, the
// half-read head and the held marks live in the reader between calls, so pieces may break
// anywhere. Finish must follow the last Feed, or an unended last line is lost.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndMark = '\x1A';

// Enough to name every stray mark of any file a person made; a file of
// nothing but marks and line ends is told no further than this.
constexpr std::size_t kMarksHeld = 10000;

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool LineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// Reads the fields of one line from left to right.
class LineFields {
 public:
  explicit LineFields(std::string_view line) : line_(line) {}

  // Whether a field starts here: at the start of the line or after a separator.
  bool open() const { return open_; }

  // A quote opens a field only if another follows on the line; otherwise Plain keeps it as text up
  // to the next comma.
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
    // The closing quote must be the last character: "a,b" in quotes gives a,b as one field, while
    // "a","b" keeps its quotes and sets more_fields.
    if (rest.size() >= 2 && rest.front() == '"' && rest.find('"', 1) == rest.size() - 1)
      return std::string(rest.substr(1, rest.size() - 2));
    more_fields = rest.find(',') != std::string_view::npos;
    return std::string(rest);
  }

 private:
  bool At(char c) const { return pos_ < line_.size() && line_[pos_] == c; }
  void SkipBlanks() {
    while (pos_ < line_.size() && Blank(line_[pos_])) ++pos_;
  }

  // After the closing quote blanks are skipped and a comma ends the field;
  // anything else starts the next one.
  std::string Quoted(std::size_t close) {
    std::string field(line_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    SkipBlanks();
    // Set before the comma is skipped, so a quoted field with a comma at the very end of the line
    // still leaves an empty field to read.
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

RecordLine ReadLine(int number, std::string text, std::size_t field_count) {
  RecordLine record{number, std::move(text), {}, 0, true, false, 0};
  record.fields.resize(field_count);
  // The cursor only views the text, so it is built on record.text, not on the parameter already
  // moved from.
  LineFields line(record.text);
  // Asked for three fields, "a,b" fills two, finds the line closed at the third and leaves held at
  // 2 and whole false.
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

// A negative count would turn into a huge size in the cast, so it becomes 0.
RecordLineReader::RecordLineReader(int field_count, EachLine each, EachStray stray)
    : field_count_(static_cast<std::size_t>(std::max(field_count, 0))),
      each_(std::move(each)),
      stray_(std::move(stray)) {}

void RecordLineReader::Feed(std::string_view bytes) {
  if (!head_done_) {
    const std::size_t taken = std::min(bytes.size(), kByteOrderMark.size() - head_.size());
    head_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    // The bytes so far could still begin the mark, so they wait for the next piece; once they
    // differ they are replayed through Take as ordinary data.
    if (head_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(head_)) return;
    head_done_ = true;
    if (head_ != kByteOrderMark)
      for (const char c : head_) Take(c);
    head_.clear();
  }
  for (const char c : bytes) Take(c);
}

void RecordLineReader::Finish() {
  if (!head_done_) {
    head_done_ = true;
    if (head_ != kByteOrderMark)
      for (const char c : head_) Take(c);
  }
  if (line_holds_data_) EndLine();
}

void RecordLineReader::Take(char c) {
  // The LF of a CR LF is swallowed here, even when it opens the next piece, so the pair counts as
  // one line.
  if (after_cr_) {
    after_cr_ = false;
    if (c == '\n') return;
  }
  if (LineEnd(c)) {
    EndLine();
    after_cr_ = c == '\r';
    return;
  }
  if (c == kEndMark) return MarkSeen();
  if (c == '\0') return;
  if (!IsFiller(c)) DataSeen();
  if (line_.size() < kRecordLineLimit) {
    line_ += c;
  } else {
    ++cut_;
  }
}

void RecordLineReader::EndLine() {
  if (line_holds_data_) {
    // The record gets its own copy of the line, so the callback may move it away.
    RecordLine record = ReadLine(number_, line_, field_count_);
    record.cut = cut_;
    each_(record);
  }
  line_.clear();
  line_holds_data_ = false;
  cut_ = 0;
  ++number_;
}

void RecordLineReader::MarkSeen() {
  // Line numbers only grow, so comparing with the last entry is enough to hold each line once.
  if (marks_.size() < kMarksHeld && (marks_.empty() || marks_.back() != number_))
    marks_.push_back(number_);
}

void RecordLineReader::DataSeen() {
  line_holds_data_ = true;
  // Marks still held when the data ends are never reported: nothing but filler followed them.
  if (marks_.empty()) return;
  if (stray_)
    for (const int line : marks_) stray_(line);
  marks_.clear();
}

std::vector<RecordLine> RecordLines(std::string_view data, int field_count) {
  std::vector<RecordLine> records;
  RecordLineReader reader(field_count,
                          [&records](RecordLine& line) { records.push_back(std::move(line)); });
  reader.Feed(data);
  reader.Finish();
  return records;
}

std::vector<int> StrayMarkLines(std::string_view data) {
  std::vector<int> lines;
  // No fields are wanted, but EndLine calls the record callback unchecked, so an empty one is
  // passed.
  RecordLineReader reader(
      0, [](RecordLine&) {}, [&lines](int line) { lines.push_back(line); });
  reader.Feed(data);
  reader.Finish();
  return lines;
}

std::string LineEndBefore(std::string_view data) {
  if (data.starts_with(kByteOrderMark)) data.remove_prefix(kByteOrderMark.size());
  const auto last = std::find_if_not(data.rbegin(), data.rend(),
                                     [](char c) { return c == '\0' || c == kEndMark; });
  if (last == data.rend() || LineEnd(*last)) return "";
  return "\r\n";
}

}  // namespace halverin
