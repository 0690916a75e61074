// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CHIRP's generic CSV layout, the common form for channel lists: its header
// columns in its order, and lines written the way its own files are.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverin {

enum class ChirpColumn {
  Location,
  Name,
  Frequency,
  Duplex,
  Offset,
  Tone,
  rToneFreq,
  cToneFreq,
  DtcsCode,
  DtcsPolarity,
  RxDtcsCode,
  CrossMode,
  Mode,
  TStep,
  Skip,
  Power,
  Comment,
  URCALL,
  RPT1CALL,
  RPT2CALL,
  DVCODE,
};

constexpr std::size_t kChirpColumnCount = 21;
using ChirpRow = std::array<std::string, kChirpColumnCount>;

// The header's names, in column order.
const std::array<std::string_view, kChirpColumnCount>& ChirpColumnNames();

// A row with the values CHIRP writes for what a channel does not use, and
// the radio's output power, 100 W, which CHIRP wants on every row.
ChirpRow BlankChirpRow();

// The Name written for a note (UTF-8): its first 8 characters, blanks at
// their end dropped.
std::string ChirpName(const std::string& note);

std::string& At(ChirpRow& row, ChirpColumn column);

// One CSV line, CR LF included; a field is quoted when it holds a comma, a
// quote, a line end or blanks at an end.
std::string CsvLine(const std::vector<std::string>& fields);
std::string CsvLine(const ChirpRow& row);

// Where each of CHIRP's columns stands in a file's header (names matched
// without regard to case or blanks around them); nothing for a column the
// header lacks.
using ChirpColumnPlaces = std::array<std::optional<std::size_t>, kChirpColumnCount>;
ChirpColumnPlaces PlacesOf(const std::vector<std::string>& header);

}  // namespace halverin
