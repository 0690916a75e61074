#include "core/lead_before_records.h"

#include <optional>

#include "core/field_reader.h"

namespace halverin {
namespace {

using FieldEnd = FieldReader::FieldEnd;

// Each comma ends one field; the line end ends the next.
std::string EmptyFields(int count) { return std::string(count - 1, ',') + "\r\n"; }

}  // namespace

std::string LeadBeforeRecords(std::string_view data, int fields_per_record) {
  FieldReader reader(data);
  long fields = 0;
  std::optional<std::string> last;
  while (std::optional<std::string> field = reader.NextField()) {
    ++fields;
    last = std::move(field);
  }
  if (fields == 0) return "";
  const int in_last_record = static_cast<int>(fields % fields_per_record);
  const int missing = in_last_record == 0 ? 0 : fields_per_record - in_last_record;
  const FieldEnd end = reader.LastFieldEnd();
  if (end == FieldEnd::Separated) return missing == 0 ? "" : EmptyFields(missing);
  // Blanks or nothing after a comma at the start of a record: the first new
  // field is that field.
  if (end == FieldEnd::Open && in_last_record == 1 && last->empty()) return "";
  // The last field is ended first; a separator behind it is its own.
  const std::string close = end == FieldEnd::InsideQuotes ? "\"" : "";
  return close + (missing == 0 ? std::string("\r\n") : "," + EmptyFields(missing));
}

}  // namespace halverin
