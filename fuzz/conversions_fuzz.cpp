// SPDX-License-Identifier: GPL-3.0-or-later
// Files other programs wrote, through the conversions and the configuration
// file. Invariants: a channel list imports only channels the radio can hold,
// and the memory file it writes comes back the same through CSV; an ADIF
// export is printable ASCII whose every field holds exactly the bytes its
// length says, with dates of ADIF's years and calls that are no junk; a
// configuration file maps only ports 1 to 4 to absolute paths without
// control characters, or is refused; a radio's memory-read answer gives
// the channel asked or nothing, and the record it gives is sent back by a
// well-formed memory-write command and comes back the same from the memory
// file it is written to.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "cli/port_config.h"
#include "convert/adif_export.h"
#include "convert/csv_export.h"
#include "convert/csv_import.h"
#include "convert/memory_readout.h"
#include "core/answer_fields.h"
#include "fuzz_check.h"
#include "memory/memory_file.h"
#include "memory/memory_write_command.h"
#include "support/well_formed_utf8.h"

namespace halverin::fuzz {
namespace {

bool HoldableChannel(const MemoryRecord& record, int slot) {
  if (record.channel.empty()) return true;
  const long hz = NumberOf(record.frequency);
  return record.channel.size() == 2 && AllDigits(record.channel) &&
         NumberOf(record.channel) == slot && record.frequency.size() == 11 &&
         AllDigits(record.frequency) && hz >= 30'000 && hz <= 30'000'000 &&
         record.mode.size() == 1 && record.mode[0] >= '1' && record.mode[0] <= '6';
}

MemoryTable ReadBack(const std::string& file_text) {
  MemoryTable table{};
  LoadMemoryRecords(file_text, table, {});
  return table;
}

void ImportCsvList(std::string_view csv) {
  CsvImport first;
  try {
    first = ImportCsv(csv, "fuzz.csv");
  } catch (const std::exception&) {
    return;  // no channel list at all: refused, nothing written
  }
  for (int slot = 0; slot < kMemorySlots; ++slot)
    Require(HoldableChannel(first.table[slot], slot), "an imported channel is one the radio holds");
  // The file is the table after the writer's rules (a comma in a note
  // becomes a blank) and reads back by the reader's (blanks at the ends of
  // a field go), so the table it reads back as is what must come back.
  const MemoryTable written = ReadBack(MemoryFileText(first.table));
  const CsvImport second = ImportCsv(ExportCsv(MemoryFileText(written), "fuzz.str").text, "x.csv");
  const MemoryTable again = ReadBack(MemoryFileText(second.table));
  for (int slot = 0; slot < kMemoryFileSlots; ++slot)
    Require(again[slot] == written[slot],
            "an imported memory file comes back the same through CSV");
}

// What a reader that checks ADIF's types refuses: a date of other than four
// digits of year from 1930, a call that holds a tag's marks or runs on.
void RequireAdifValue(std::string_view name, std::string_view value) {
  if (name == "QSO_DATE")
    Require(value.size() == 8 && AllDigits(value) && value >= "19300101",
            "QSO_DATE is a date of ADIF's years");
  if (name == "CALL")
    Require(value.size() <= 32 && value.find_first_of("<>") == std::string_view::npos,
            "CALL holds a call sign, not a tag or a pasted text");
}

// Walks the tags by their lengths: each "<NAME:N>" is followed by N bytes of
// data, and the header ends with <EOH>, every record with <EOR>.
void RequireWellFormedAdif(std::string_view adif) {
  std::size_t at = adif.find("<EOH>");
  Require(at != std::string_view::npos, "the ADIF header ends with <EOH>");
  at += 5;
  bool in_record = false;
  while ((at = adif.find('<', at)) != std::string_view::npos) {
    const std::size_t close = adif.find('>', at);
    Require(close != std::string_view::npos, "every ADIF tag is closed");
    const std::string_view tag = adif.substr(at + 1, close - at - 1);
    at = close + 1;
    if (tag == "EOR") {
      in_record = false;
      continue;
    }
    in_record = true;
    const std::size_t colon = tag.find(':');
    Require(colon != std::string_view::npos && colon + 1 < tag.size() &&
                AllDigits(tag.substr(colon + 1)),
            "every ADIF field gives its length");
    const long length = NumberOf(tag.substr(colon + 1));
    Require(at + length <= adif.size(), "an ADIF field's data lies inside the file");
    RequireAdifValue(tag.substr(0, colon), adif.substr(at, length));
    at += length;
  }
  Require(!in_record, "every ADIF record ends with <EOR>");
}

void ExportLogbook(std::string_view logbook) {
  const AdifExport adif = ExportAdif(logbook, AdifOptions{}, 0);
  Require(test::WellFormedUtf8(adif.text), "the ADIF export is well-formed UTF-8");
  for (const char c : adif.text)
    Require(c == '\n' || (c >= 32 && c <= 126), "the ADI export is printable ASCII");
  RequireWellFormedAdif(adif.text);
}

void ReadConfiguration(std::string_view text) {
  PortMap ports;
  try {
    ports = ParsePortConfig(text, "halverin.conf");
  } catch (const PortConfigError&) {
    return;
  }
  for (const auto& [digit, path] : ports) {
    Require(digit >= '1' && digit <= '4', "a configuration maps only ports 1 to 4");
    Require(!path.empty() && path[0] == '/', "a configured port is an absolute path");
    for (const char c : path)
      Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
              "a configured path holds no control character");
  }
}

void ReadMemoryAnswer(int channel, std::string_view answer) {
  const std::optional<MemoryRecord> record = RecordOfMemoryAnswer(answer, channel);
  if (!record || record->channel.empty()) return;
  Require(record->channel.size() == 2 && NumberOf(record->channel) == channel,
          "a channel read from the radio is the one asked");
  const std::string command = MemoryWriteCommand(*record);
  for (std::size_t i = 0; i < command.size(); ++i) {
    Require(static_cast<unsigned char>(command[i]) >= 0x20, "no command byte below 20h");
    Require((command[i] == ';') == (i + 1 == command.size()), "a command ends at its only \";\"");
  }
  MemoryTable table{};
  table[channel] = *record;
  Require(ReadBack(MemoryFileText(table))[channel] == *record,
          "a channel read from the radio comes back the same from its memory file");
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int kind = in.ConsumeIntegralInRange(0, 3);
  const int channel = kind == 3 ? in.ConsumeIntegralInRange(0, 99) : 0;
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  if (kind == 0) halverin::fuzz::ImportCsvList(bytes);
  if (kind == 1) halverin::fuzz::ExportLogbook(bytes);
  if (kind == 2) halverin::fuzz::ReadConfiguration(bytes);
  if (kind == 3) halverin::fuzz::ReadMemoryAnswer(channel, bytes);
  return 0;
}
