// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/csv_export.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "convert/chirp_csv.h"
#include "convert/frequency_texts.h"
#include "convert/pc_text.h"
#include "convert/tone_frequencies.h"
#include "core/memory_table.h"
#include "core/record_lines.h"
#include "core/tone_table.h"
#include "memory/memory_file.h"
#include "platform/failure.h"

namespace halverin {
namespace {

// Turns the records of a memory file into CSV lines and keeps count of what became of them.
// ExportCsv passes each record in use that has all its fields to ChannelRow, which checks the
// texts and gives back either a filled row or the reasons to leave it out; SetTone fills the tone
// columns on the way. A skip reason drops the record, a loss only adds a message, and either one
// sets the report's problems flag.
constexpr std::string_view kModeNames[] = {"LSB", "USB", "CW", "FM", "AM", "RTTY"};

// A channel in use ends as written or skipped, so channels is the sum of the two; changed counts
// rows that are also in written.
struct Counts {
  int channels = 0, written = 0, skipped = 0, changed = 0;
};

std::optional<long> Number(std::string_view digits, std::size_t max_digits) {
  // Signs, blanks and empty text are turned away here because stol would accept " 7" or "-7" and
  // throw on text without digits.
  if (digits.empty() || digits.size() > max_digits ||
      !std::all_of(digits.begin(), digits.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return std::stol(std::string(digits));
}

struct Row {
  ChirpRow row = BlankChirpRow();
  std::vector<std::string> skip_reasons;  // the row is left out
  std::vector<std::string> losses;        // written without something
};

void SetTone(const MemoryRecord& r, const ToneTable& tones, Row& out) {
  const std::optional<long> number = Number(r.toneNumber, 2);
  const std::optional<std::string> hertz =
      number ? ToneHertzText(static_cast<int>(*number), tones) : std::nullopt;
  // Both tone columns are filled even when the encoder is off, so the channel's tone number is not
  // lost. Without a valid number they keep the blank row's values, and that is reported only when
  // the encoder is on.
  if (hertz) At(out.row, ChirpColumn::rToneFreq) = At(out.row, ChirpColumn::cToneFreq) = *hertz;
  if (r.toneEncode != "1") return;
  if (hertz) {
    At(out.row, ChirpColumn::Tone) = "Tone";
  } else {
    out.losses.push_back("tone number \"" + r.toneNumber +
                         "\" is not 01 to 38; written without tone");
  }
}

Row ChannelRow(const MemoryRecord& r, const ToneTable& tones) {
  Row out;
  const std::optional<long> channel = Number(r.channel, 2);
  const std::optional<long> hertz = Number(r.frequency, 11);
  const std::optional<long> mode = Number(r.mode, 1);
  if (!channel) out.skip_reasons.push_back("channel \"" + r.channel + "\" is not 00 to 99");
  // All zeros parse as a number but name no frequency, so zero is refused too.
  if (!hertz || *hertz == 0)
    out.skip_reasons.push_back("frequency \"" + r.frequency + "\" does not parse");
  if (!mode || *mode < 1 || *mode > 6)
    out.skip_reasons.push_back("mode \"" + r.mode + "\" is not 1 to 6");
  // The checks above all run first, so one message can name several faults. Past this return
  // channel, hertz and mode hold values, which the dereferences below rely on.
  if (!out.skip_reasons.empty()) return out;
  At(out.row, ChirpColumn::Location) = std::to_string(*channel);
  // The field holds whole hertz: "00014195000" becomes "14.195000".
  At(out.row, ChirpColumn::Frequency) = MegahertzText(*hertz, 6);
  // Mode digits start at 1 and the array at 0: "3" picks kModeNames[2], "CW".
  At(out.row, ChirpColumn::Mode) = std::string(kModeNames[*mode - 1]);
  SetTone(r, tones, out);
  if (r.lockout == "1") At(out.row, ChirpColumn::Skip) = "S";
  if (r.split == "1") out.losses.push_back("the split flag has no column; written without it");
  const std::string note = Utf8FromPc(r.notes);
  At(out.row, ChirpColumn::Comment) = note;
  // The name is cut from the converted note, since ChirpName takes UTF-8 and not the PC bytes of
  // the record.
  At(out.row, ChirpColumn::Name) = ChirpName(note);
  return out;
}

std::string Summary(const std::string& source, const Counts& n) {
  return source + ": channels read: " + std::to_string(n.channels) +
         ", written: " + std::to_string(n.written) + ", skipped: " + std::to_string(n.skipped) +
         ", written without something: " + std::to_string(n.changed);
}

}  // namespace

CsvExport ExportCsv(std::string_view memory_file, const std::string& source_name) {
  ToneTable tones{};
  LoadToneTable(tones);
  const std::vector<MemoryFileRecord> records = MemoryFileRecords(memory_file);
  CsvExport result;
  // A DOS end-of-file byte that more channels were added behind: they are
  // read, and the byte is named.
  for (const int line : StrayMarkLines(memory_file))
    result.report.messages.push_back(
        AtLine(source_name, line, "a 1Ah (DOS end-of-file) byte before more data; skipped"));
  std::vector<std::string> header(ChirpColumnNames().begin(), ChirpColumnNames().end());
  result.text = CsvLine(header);
  Counts n;
  for (std::size_t slot = 0; slot < records.size(); ++slot) {
    const MemoryRecord& record = records[slot].record;
    // An empty slot is not counted as a channel, but slot still moves on, so it uses up one of the
    // file's places.
    if (record.channel.empty()) continue;
    ++n.channels;
    const int line = records[slot].line;
    if (slot >= static_cast<std::size_t>(kMemoryFileSlots)) {
      result.report.messages.push_back(
          AtLine(source_name, line, "a record after the 100th; skipped"));
      ++n.skipped;
      continue;
    }
    // Tested ahead of ChannelRow so that a short record gets one message about its length, not a
    // complaint for each field it lacks.
    if (!CarriesItsCommand(records[slot])) {
      result.report.messages.push_back(
          AtLine(source_name, line,
                 "only " + std::to_string(records[slot].fields) + " of the ten fields; skipped"));
      ++n.skipped;
      continue;
    }
    const Row row = ChannelRow(record, tones);
    if (!row.skip_reasons.empty()) {
      result.report.messages.push_back(
          AtLine(source_name, line, Joined(row.skip_reasons) + "; skipped"));
      ++n.skipped;
      continue;
    }
    if (!row.losses.empty()) {
      result.report.messages.push_back(AtLine(source_name, line, Joined(row.losses)));
      ++n.changed;
    }
    result.text += CsvLine(row.row);
    ++n.written;
  }
  // A stray 1Ah byte gives a message but does not count as a problem, since no record suffers by
  // it.
  result.report.problems = result.report.problems || n.skipped > 0 || n.changed > 0;
  result.report.summary = Summary(source_name, n);
  return result;
}

}  // namespace halverin
