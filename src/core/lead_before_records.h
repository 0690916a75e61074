#pragma once
// Data read by the field rules, and text to be written behind them.
#include <string>
#include <string_view>

namespace halverin {

// What to write between `data` and text that is to read back, by the field
// rules, as records of `fields_per_record` fields of their own, while the
// fields already there read as before. Nothing after a whole last record and
// its line end; else a line end, a closing quote, or the empty fields that
// make up a last record cut short, whatever a hand-edited file ends with.
std::string LeadBeforeRecords(std::string_view data, int fields_per_record);

}  // namespace halverin
