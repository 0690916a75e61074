// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/csv_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "core/answer_fields.h"

#include "convert/chirp_csv.h"
#include "convert/csv_reader.h"
#include "convert/frequency_texts.h"
#include "convert/pc_text.h"
#include "convert/tone_frequencies.h"
#include "core/field_writer.h"
#include "core/tone_table.h"
#include "platform/failure.h"

namespace halverin {
namespace {

// Builds a memory table from the text of a CSV channel list. ImportCsv refuses UTF-16, reads the
// rows, drops comment rows and takes the first one left as the header, whose column places serve
// the RowFields lookups in the rows below it. ChannelRow turns a row into a record with the help
// of the Take functions, which collect skip reasons and changes as texts. ImportCsv then reports
// these, turns away a channel given twice and stores the rest by channel number. Text that cannot
// be a channel list throws, while a bad row is only reported and passed over.
constexpr long kLowestHertz = 30'000;
constexpr long kHighestHertz = 30'000'000;
constexpr std::size_t kNoteLength = 70;
constexpr int kChannels = 100;

// Each counted row ends as written or skipped; changed counts rows that are also in written.
struct Counts {
  int rows = 0, written = 0, skipped = 0, changed = 0;
};

// The channel stays -1 when ChannelRow finds a reason to skip, so skip_reasons must be looked at
// before channel is used as an index.
struct Row {
  MemoryRecord record;
  int channel = -1;
  std::vector<std::string> skip_reasons;
  std::vector<std::string> changes;
};

// Holds references only: the row and the places must outlive it. ImportCsv makes one for the
// length of a single ChannelRow call.
class RowFields {
 public:
  RowFields(const CsvRow& row, const ChirpColumnPlaces& places) : row_(row), places_(places) {}

  // The column's text, blanks and tabs around it dropped; empty when the row
  // or the header lacks it.
  std::string operator[](ChirpColumn column) const {
    const auto place = places_[static_cast<std::size_t>(column)];
    if (!place || *place >= row_.fields.size()) return {};
    const std::string& text = row_.fields[*place];
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // The return above leaves only text with some other character in it, so find_last_not_of finds
    // one: " 7 " has first 1 and last 1, which gives a length of 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  }

 private:
  const CsvRow& row_;
  const ChirpColumnPlaces& places_;
};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Meant for 0 to 99: 7 becomes "07", 42 stays "42".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// "7", and "7.0" as a spreadsheet may write a whole number.
std::optional<int> Channel(const std::string& text) {
  // Without a dot, find gives npos and substr takes the whole text, so equal sizes mean that there
  // was no dot.
  const std::string_view whole = std::string_view(text).substr(0, text.find('.'));
  const std::string_view fraction =
      whole.size() < text.size() ? std::string_view(text).substr(whole.size() + 1) : "";
  // "7.0" passes as 7; "7.5" and "100" are refused. The limit of two digits is also what keeps the
  // result within 0 to 99, the range of the arrays it indexes.
  if (whole.empty() || whole.size() > 2 || !AllDigits(whole) ||
      fraction.find_first_not_of('0') != std::string_view::npos)
    return std::nullopt;
  // "7." has an empty fraction, which passes the test for zeros above, so it is turned away here.
  if (whole.size() < text.size() && fraction.empty()) return std::nullopt;
  return std::stoi(std::string(whole));
}

// The radio tunes in steps of 10 Hz.
long OnTenHertz(long hertz) { return (hertz + 5) / 10 * 10; }

// The radio's mode digit; FSK is what CHIRP calls RTTY, and its FM is narrow.
std::optional<char> ModeCode(const std::string& name) {
  static const std::map<std::string, char> kCodes = {
      {"LSB", '1'}, {"USB", '2'}, {"CW", '3'},   {"FM", '4'},
      {"NFM", '4'}, {"AM", '5'},  {"RTTY", '6'}, {"FSK", '6'},
  };
  // The keys are upper case, so the name is raised before the lookup and "usb" is found too. A
  // name that is no key costs the row.
  const auto it = kCodes.find(Upper(name));
  return it == kCodes.end() ? std::nullopt : std::optional<char>(it->second);
}

void TakeFrequencyAndMode(const RowFields& f, Row& out) {
  const std::string frequency = f[ChirpColumn::Frequency];
  const std::optional<long> hertz = HertzFromMegahertz(frequency);
  if (!hertz) {
    out.skip_reasons.push_back("frequency \"" + frequency + "\" does not parse");
  } else if (*hertz < kLowestHertz || *hertz > kHighestHertz) {
    out.skip_reasons.push_back("frequency " + frequency + " MHz is outside 0.03 to 30 MHz");
  } else {
    // The range was tested before rounding, and both limits are multiples of ten, so rounding
    // cannot leave it: 29,999,996 becomes 30,000,000. A final 5 goes up: 14,195,005 becomes
    // 14,195,010.
    const long stepped = OnTenHertz(*hertz);
    if (stepped != *hertz)
      out.changes.push_back("frequency " + frequency + " MHz rounded to " +
                            MegahertzText(stepped, 5) + " MHz, the radio's 10 Hz steps");
    out.record.frequency = std::to_string(stepped);
    // The range leaves 5 to 8 digits, so the subtraction cannot wrap. "14195000" gets three zeros
    // and becomes "00014195000".
    out.record.frequency.insert(0, 11 - out.record.frequency.size(), '0');
  }
  // The mode is checked even after a bad frequency, so that one message names both faults.
  const std::string mode = f[ChirpColumn::Mode];
  if (const auto code = ModeCode(mode)) {
    out.record.mode = std::string(1, *code);
  } else {
    out.skip_reasons.push_back("mode \"" + mode + "\" is not one the radio has");
  }
}

// The radio only encodes a tone: CHIRP's tone squelch keeps its tone, the
// code squelches are dropped.
void TakeTone(const RowFields& f, const ToneTable& tones, Row& out) {
  const std::string mode = f[ChirpColumn::Tone];
  const bool squelch = Upper(mode) == "TSQL";
  // Tone squelch has its tone in the cToneFreq column; every other mode is read from rToneFreq.
  const std::string hertz = f[squelch ? ChirpColumn::cToneFreq : ChirpColumn::rToneFreq];
  const std::optional<int> number = ToneNumberOf(hertz, tones);
  // The record gets a tone number whatever the row holds, 01 when the frequency is not in the
  // table. The encoder starts as off, so each path that does not reach the last branch leaves it
  // off.
  out.record.toneNumber = TwoDigits(number.value_or(1));
  out.record.toneEncode = "0";
  // With no tone mode the number is still kept, and an unknown frequency is not reported, since no
  // tone is sent.
  if (mode.empty()) return;
  if (Upper(mode) != "TONE" && !squelch) {
    out.changes.push_back("tone mode \"" + mode +
                          "\" is not one the radio has; taken without tone");
  } else if (!number) {
    out.changes.push_back("tone " + hertz + " Hz is not one the radio has; taken without tone");
  } else {
    out.record.toneEncode = "1";
    if (squelch) out.changes.push_back("tone squelch taken as the tone encoder alone");
  }
}

// The note comes from Comment; a Name edited apart from it is reported, as
// the file has room for one text only.
void TakeNote(const RowFields& f, Row& out) {
  const std::string comment = f[ChirpColumn::Comment];
  const std::string name = f[ChirpColumn::Name];
  // The export's Name is the Comment's first 8 characters, which CHIRP cuts
  // further for a radio with shorter names: any start of the Comment is one.
  if (!comment.empty() && !name.empty() && comment.rfind(name, 0) != 0)
    out.changes.push_back("Name \"" + name +
                          "\" is not the start of the Comment; the note is the Comment");
  // The Name serves as the note only when the Comment is empty.
  PcText note = PcFromUtf8(comment.empty() ? name : comment);
  if (note.lossy) out.changes.push_back("characters the PC set lacks became \"?\" in the note");
  // Measured after the conversion, where a character takes one byte; in UTF-8 an accented letter
  // would count twice. The cut also comes before the tests below, so a comma beyond the 70th
  // character is not reported.
  if (note.text.size() > kNoteLength) {
    note.text.resize(kNoteLength);
    out.changes.push_back("the note was cut to 70 characters");
  }
  // This test and the one for the quote only word the report. The text itself goes unchanged to
  // FieldAsWritten, so the messages must stay in step with what that function replaces.
  if (note.text.find(',') != std::string::npos)
    out.changes.push_back("a comma in the note became a blank");
  const std::size_t first = note.text.find_first_not_of(' ');
  if (first != std::string::npos && note.text[first] == '"')
    out.changes.push_back("the note's opening \" became '");
  out.record.notes = FieldAsWritten(note.text);
}

// Nothing is stored here, since the function only reports what the channel loses.
void TakeOffset(const RowFields& f, Row& out) {
  const std::string duplex = f[ChirpColumn::Duplex];
  const std::optional<long> offset = HertzFromMegahertz(f[ChirpColumn::Offset]);
  // An offset that does not parse counts as 1, so "+" with an unreadable offset is still reported.
  // Only one that parses to 0 makes the channel plain simplex, without a message.
  const bool shifted = (duplex == "+" || duplex == "-") && offset.value_or(1) != 0;
  if (shifted || Upper(duplex) == "SPLIT") {
    out.changes.push_back("the transmit offset (Duplex " + duplex + ") is not kept");
  } else if (Upper(duplex) == "OFF") {
    // Reported because the effect is the reverse of what the list asked for: the channel can
    // transmit.
    out.changes.push_back("Duplex off (no transmitting) is not kept; the channel transmits");
  } else if (!duplex.empty() && duplex != "+" && duplex != "-") {
    out.changes.push_back("Duplex \"" + duplex + "\" is none CHIRP knows; taken as simplex");
  }
}

Row ChannelRow(const RowFields& f, const ToneTable& tones) {
  Row out;
  const std::string location = f[ChirpColumn::Location];
  const std::optional<int> channel = Channel(location);
  if (!channel)
    out.skip_reasons.push_back("location \"" + location + "\" is not a channel 0 to 99");
  // Runs even when the location is bad, so that its reasons join the same message.
  TakeFrequencyAndMode(f, out);
  // Returning here keeps channel from being dereferenced when it is empty, and spares a skipped
  // row its list of changes.
  if (!out.skip_reasons.empty()) return out;
  out.channel = *channel;
  out.record.split = "0";
  out.record.channel = TwoDigits(*channel);
  // Only "S", in either case, locks the channel out; any other text leaves it in the scan.
  out.record.lockout = Upper(f[ChirpColumn::Skip]) == "S" ? "1" : "0";
  TakeTone(f, tones, out);
  TakeOffset(f, out);
  TakeNote(f, out);
  return out;
}

// What a spreadsheet leaves under a table: commas, blanks and tabs, no data.
bool OnlySeparators(const CsvRow& row) {
  return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& field) {
    return field.find_first_not_of(" \t") == std::string::npos;
  });
}

// CHIRP keeps lines whose first field opens with "#" as comments, before
// the header and between the rows; they hold no channel.
bool CommentRow(const CsvRow& row) {
  // The search starts at position 0 and goes backwards, so only the very first character is
  // tested. The field is not trimmed: " #" opens an ordinary row.
  return !row.fields.empty() && row.fields.front().rfind('#', 0) == 0;
}

// A spreadsheet's "Unicode text" or UTF-16 CSV: by its byte order mark, or
// by the zero bytes beside the ASCII of the header.
std::optional<std::string_view> Utf16Form(std::string_view csv) {
  if (csv.substr(0, 2) == "\xFF\xFE") return "UTF-16LE";
  if (csv.substr(0, 2) == "\xFE\xFF") return "UTF-16BE";
  // Exactly one of the first two bytes must be zero: "L" then zero is little-endian, zero then "L"
  // big-endian. Two zeros, or none, decide nothing.
  if (csv.size() < 2 || (csv[0] == '\0') == (csv[1] == '\0')) return std::nullopt;
  return csv[1] == '\0' ? "UTF-16LE" : "UTF-16BE";
}

void RefuseUtf16(std::string_view csv, const std::string& source) {
  if (const std::optional<std::string_view> form = Utf16Form(csv))
    throw Failure(FailureKind::Other, FailureSource::File,
                  source + " is " + std::string(*form) +
                      " text; save it as CSV in UTF-8 (CHIRP's own form) and import that");
}

ChirpColumnPlaces HeaderPlaces(const std::vector<CsvRow>& rows, const std::string& source) {
  if (rows.empty())
    throw Failure(FailureKind::Other, FailureSource::File, source + " holds no rows");
  const ChirpColumnPlaces places = PlacesOf(rows.front().fields);
  // Only these three must be there. For any other column RowFields gives empty text, which the
  // Take functions accept.
  for (const ChirpColumn needed :
       {ChirpColumn::Location, ChirpColumn::Frequency, ChirpColumn::Mode})
    if (!places[static_cast<std::size_t>(needed)])
      throw Failure(FailureKind::Other, FailureSource::File,
                    source + ": the first row names no " +
                        std::string(ChirpColumnNames()[static_cast<std::size_t>(needed)]) +
                        " column; it is no channel list");
  return places;
}

std::string Summary(const std::string& source, const Counts& n) {
  return source + ": rows read: " + std::to_string(n.rows) +
         ", channels written: " + std::to_string(n.written) +
         ", rows skipped: " + std::to_string(n.skipped) +
         ", channels changed: " + std::to_string(n.changed);
}

}  // namespace

CsvImport ImportCsv(std::string_view csv, const std::string& source_name) {
  ToneTable tones{};
  LoadToneTable(tones);
  // Comes before the reading, so that the user is told how to save the file and not that a column
  // is missing.
  RefuseUtf16(csv, source_name);
  std::vector<CsvRow> rows = ReadCsv(csv);
  // Comments must go before the header is looked up, as one may stand above it. Each row carries
  // its own line number, so later messages still name the right line.
  rows.erase(std::remove_if(rows.begin(), rows.end(), CommentRow), rows.end());
  const ChirpColumnPlaces places = HeaderPlaces(rows, source_name);
  CsvImport result{};
  std::array<int, kChannels> line_of{};  // where each channel was given, 0 while not
  Counts n;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (OnlySeparators(rows[i])) continue;
    ++n.rows;
    Row row = ChannelRow(RowFields(rows[i], places), tones);
    // The reasons are tested first because a skipped row has channel -1, which would index outside
    // line_of.
    if (row.skip_reasons.empty() && line_of[row.channel] != 0)
      row.skip_reasons.push_back("channel " + std::to_string(row.channel) +
                                 " was already given on line " +
                                 std::to_string(line_of[row.channel]));
    if (!row.skip_reasons.empty()) {
      result.report.messages.push_back(
          AtLine(source_name, rows[i].line, Joined(row.skip_reasons) + "; skipped"));
      ++n.skipped;
      continue;
    }
    if (!row.changes.empty()) {
      result.report.messages.push_back(AtLine(source_name, rows[i].line, Joined(row.changes)));
      ++n.changed;
    }
    line_of[row.channel] = rows[i].line;
    result.table[row.channel] = row.record;
    ++n.written;
  }
  result.channels = n.written;
  // A list that gives no channel at all is a problem too, even when no row was skipped.
  result.report.problems = n.skipped > 0 || n.changed > 0 || n.written == 0;
  result.report.summary = Summary(source_name, n);
  return result;
}

}  // namespace halverin
