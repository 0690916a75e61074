// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/chirp_csv.h"

#include <algorithm>
#include <cctype>

namespace halverin {
namespace {

// Holds the CSV layout for writing and for finding columns. A row is an array indexed by
// ChirpColumn, so this list and the enum must keep the same order. A writer starts from
// BlankChirpRow, sets cells through At and passes the row to CsvLine. PlacesOf serves the other
// direction: it searches a given header for these names and notes where each one stands.
constexpr std::array<std::string_view, kChirpColumnCount> kNames = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE",
};

bool NeedsQuotes(std::string_view field) {
  return field.find_first_of(",\"\r\n") != std::string_view::npos ||
         (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

std::string Quoted(std::string_view field) {
  std::string quoted = "\"";
  // A quote inside the field is doubled, so a reader does not take it for the closing one.
  for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Folded(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  // An empty or all-blank name ends here; npos as a start would make substr throw.
  if (first == std::string_view::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

}  // namespace

const std::array<std::string_view, kChirpColumnCount>& ChirpColumnNames() { return kNames; }

ChirpRow BlankChirpRow() {
  ChirpRow row;
  At(row, ChirpColumn::Offset) = "0.000000";
  At(row, ChirpColumn::rToneFreq) = "88.5";
  At(row, ChirpColumn::cToneFreq) = "88.5";
  At(row, ChirpColumn::DtcsCode) = "023";
  At(row, ChirpColumn::DtcsPolarity) = "NN";
  At(row, ChirpColumn::RxDtcsCode) = "023";
  At(row, ChirpColumn::CrossMode) = "Tone->Tone";
  At(row, ChirpColumn::TStep) = "5.00";
  At(row, ChirpColumn::Power) = "100W";
  return row;
}

std::string ChirpName(const std::string& note) {
  constexpr std::size_t kNameLength = 8;
  // True for a UTF-8 continuation byte (binary 10xxxxxx); the bound check keeps it from looking
  // past the end.
  const auto continues = [&note](std::size_t at) {
    return at < note.size() && (static_cast<unsigned char>(note[at]) & 0xC0) == 0x80;
  };
  std::size_t end = 0;
  // `chars` counts characters while `end` counts bytes: eight two-byte letters move `end` to 16,
  // and the cut falls between characters.
  for (std::size_t chars = 0; end < note.size() && chars < kNameLength; ++chars) {
    ++end;
    while (continues(end)) ++end;
  }
  std::string name = note.substr(0, end);
  // For blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the whole name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string& At(ChirpRow& row, ChirpColumn column) { return row[static_cast<std::size_t>(column)]; }

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += NeedsQuotes(fields[i]) ? Quoted(fields[i]) : fields[i];
  }
  return line + "\r\n";
}

std::string CsvLine(const ChirpRow& row) {
  return CsvLine(std::vector<std::string>(row.begin(), row.end()));
}

ChirpColumnPlaces PlacesOf(const std::vector<std::string>& header) {
  ChirpColumnPlaces places;
  for (std::size_t column = 0; column < kChirpColumnCount; ++column) {
    const std::string wanted = Folded(kNames[column]);
    // The search ends at the first match, so when a header repeats a name, the leftmost one
    // counts.
    for (std::size_t i = 0; i < header.size() && !places[column]; ++i)
      if (Folded(header[i]) == wanted) places[column] = i;
  }
  return places;
}

}  // namespace halverin
