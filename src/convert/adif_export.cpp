// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/adif_export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "convert/adif_band.h"
#include "convert/adif_forms.h"
#include "convert/adif_mode.h"
#include "convert/ascii_text.h"
#include "convert/frequency_texts.h"
#include "convert/local_time.h"
#include "convert/log_timestamp.h"
#include "convert/pc_text.h"
#include "logbook/logbook_lines.h"

namespace halverin {
namespace {

// ADIF's dates are four digits of year from 1930.
constexpr int kFirstAdifYear = 1930;
constexpr int kLastAdifYear = 9999;

// Longer than any call sign in use, prefix and suffix included: what stands
// there is text pasted into the logbook, not a call.
constexpr std::size_t kLongestCall = 32;

// The tallies for the summary line. Records read are those written, the duplicates and those
// without a call sign; the other counts can overlap, as one record may have both a problem and a
// clock note.
struct Counts {
  int read = 0, written = 0, duplicates = 0, problems = 0, clock_changes = 0, respelled = 0;
};

// One record's fields and what was wrong with it.
struct Record {
  AdifFields fields;
  std::vector<std::string> problems;
  std::string clock_note;
  std::vector<std::string> respelled;  // fields whose text ASCII spells another way
  bool exported = true;                // false: listed, left out of the file
};

// A line repeated exactly is the same contact written twice, as Alt-A used
// twice in one run wrote it: then the copy stands at most a session (200
// contacts) behind. The lines kept to compare with go back well beyond
// that, but no further, so a logbook of any size is exported in the same
// little memory.
class RecentLines {
 public:
  // Whether `text` is among the recent lines; if not, it becomes one.
  bool Repeats(const std::string& text) {
    if (kept_.contains(text)) return true;
    order_.push_back(text);
    kept_.insert(order_.back());
    bytes_ += text.size();
    while (order_.size() > kMostLines || bytes_ > kMostBytes) {
      kept_.erase(order_.front());
      bytes_ -= order_.front().size();
      order_.pop_front();
    }
    return false;
  }

 private:
  static constexpr std::size_t kMostLines = 10000;
  static constexpr std::size_t kMostBytes = std::size_t{4} << 20;
  std::deque<std::string> order_;              // oldest first; a deque keeps them in place
  std::unordered_set<std::string_view> kept_;  // views of order_
  std::size_t bytes_ = 0;
};

// Pads with zeros on the left: 7 in width 2 gives "07". A longer number stays whole, and the max
// keeps the pad count from going negative.
std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(std::max<int>(0, width - static_cast<int>(text.size())), '0') + text;
}

std::string AdifDate(const CivilTime& t) {
  return Digits(t.year, 4) + Digits(t.month, 2) + Digits(t.day, 2);
}

std::string AdifTime(const CivilTime& t) {
  return Digits(t.hour, 2) + Digits(t.minute, 2) + Digits(t.second, 2);
}

std::string ClockText(const CivilTime& t) {
  return Digits(t.hour, 2) + ":" + Digits(t.minute, 2) + ":" + Digits(t.second, 2);
}

// For messages only: log text is in the PC character set, messages are UTF-8.
std::string Quoted(const std::string& pc) { return "\"" + Utf8FromPc(pc) + "\""; }

// The cast to unsigned char is needed because toupper is undefined for negative values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// An empty value adds no field, so callers can pass what may be missing, such as a submode or the
// station's call, without a test.
void Add(Record& out, std::string_view name, std::string_view value) {
  if (!value.empty()) out.fields.push_back({std::string(name), std::string(value)});
}

// A text field of the PC set in ASCII; in ADX its _INTL twin, where ADIF
// has one, keeps the text as written.
void AddText(Record& out, std::string_view name, const std::string& pc, AdifForm form,
             bool has_intl, bool upper = false) {
  AsciiText ascii = AsciiFromPc(pc);
  if (upper) ascii.text = Upper(ascii.text);
  Add(out, name, ascii.text);
  if (!ascii.changed) return;
  out.respelled.push_back(std::string(name) + " " + Quoted(ascii.text));
  // Control bytes are blanks in both, so the twin differs only where the
  // ASCII field had to spell a character another way.
  const std::string intl = Utf8TextFromPc(pc);
  if (form == AdifForm::Adx && has_intl && intl != ascii.text)
    Add(out, std::string(name) + "_INTL", intl);
}

// Without the time, the date is still the UTC date when the whole local day
// lies within that UTC day (a shack clock on UTC).
bool DayIsUtcDay(const CivilTime& day) {
  // Compares the first and the last second of the day. In a zone one hour ahead of UTC, local
  // midnight is 23:00 UTC on the day before, so the dates differ and the answer is no.
  CivilTime last = day;
  last.hour = 23;
  last.minute = 59;
  last.second = 59;
  const CivilTime first = UtcFields(LocalToUtc(day).utc);
  const CivilTime end = UtcFields(LocalToUtc(last).utc);
  return AdifDate(first) == AdifDate(day) && AdifDate(end) == AdifDate(day);
}

// Expects a time that does fall on a clock change: whatever is not Skipped is described as
// occurring twice.
std::string ClockNote(const LogRecord& r, ClockChange change, const CivilTime& utc) {
  const std::string when = r.date + " " + r.time;
  if (change == ClockChange::Skipped)
    return when + " does not exist in " + ZoneName() + " (the clock jumped over it); taken as " +
           ClockText(utc) + " UTC";
  return when + " occurs twice in " + ZoneName() + " (the clock was set back); the first, " +
         ClockText(utc) + " UTC, is taken";
}

// Whether ADIF has the UTC date's year; the problem listed when not.
bool AdifYear(const LogRecord& r, const CivilTime& utc, Record& out) {
  if (utc.year < kFirstAdifYear) {
    out.problems.push_back("date " + Quoted(r.date) + " is before ADIF's first year, 1930");
    return false;
  }
  if (utc.year > kLastAdifYear) {
    out.problems.push_back("date " + Quoted(r.date) + " is after ADIF's last year, 9999");
    return false;
  }
  return true;
}

void AddDateAndTime(const LogRecord& r, Record& out) {
  const std::optional<CivilTime> day = ParseLogDate(r.date);
  if (!day) {
    out.problems.push_back(r.date.empty() ? "no date"
                                          : "date " + Quoted(r.date) + " does not parse");
    return;
  }
  const std::optional<CivilTime> local = ParseLogTime(r.time, *day);
  if (!local) {
    out.problems.push_back(r.time.empty() ? "no time"
                                          : "time " + Quoted(r.time) + " does not parse");
    if (DayIsUtcDay(*day) && AdifYear(r, *day, out)) Add(out, "QSO_DATE", AdifDate(*day));
    return;
  }
  const UtcInstant instant = LocalToUtc(*local);
  const CivilTime utc = UtcFields(instant.utc);
  if (!AdifYear(r, utc, out)) return;
  if (instant.change != ClockChange::None) out.clock_note = ClockNote(r, instant.change, utc);
  Add(out, "QSO_DATE", AdifDate(utc));
  Add(out, "TIME_ON", AdifTime(utc));
}

// What keeps the record out of the file: no call sign, or junk where the
// call sign stands (a tag's marks, a text far too long to be a call), as
// the call would go out in ASCII. Too long a text is not quoted back.
std::optional<std::string> CallProblem(const std::string& call) {
  if (call.empty()) return "no call sign";
  const std::string ascii = AsciiFromPc(call).text;
  if (ascii.size() > kLongestCall)
    return "a call sign of " + std::to_string(ascii.size()) +
           " characters, longer than any call sign (" + std::to_string(kLongestCall) + " at most)";
  if (ascii.find_first_of("<>") != std::string::npos)
    return "call sign " + Quoted(call) + " holds \"<\" or \">\", which no call sign does";
  return std::nullopt;
}

// Text that does not parse gives neither BAND nor FREQ. A frequency outside the bands is reported
// as a problem, yet FREQ is still written.
void AddFrequency(const LogRecord& r, Record& out) {
  const std::optional<long> hertz = HertzFromLogText(r.freqText);
  if (!hertz) {
    out.problems.push_back(r.freqText.empty()
                               ? "no frequency"
                               : "frequency " + Quoted(r.freqText) + " does not parse");
    return;
  }
  const std::string megahertz = MegahertzText(*hertz, 5);
  if (const auto band = AdifBand(*hertz)) {
    Add(out, "BAND", *band);
  } else {
    out.problems.push_back("frequency " + megahertz +
                           " MHz lies in no band ADIF names; written without BAND");
  }
  Add(out, "FREQ", megahertz);
}

// An unknown mode is reported and left out; the record keeps its other fields.
void AddMode(const LogRecord& r, Record& out) {
  const std::optional<AdifMode> mode = AdifModeOf(r.modeName);
  if (!mode) {
    out.problems.push_back(r.modeName.empty() ? "no mode"
                                              : "mode " + Quoted(r.modeName) + " is not known");
    return;
  }
  Add(out, "MODE", mode->mode);
  Add(out, "SUBMODE", mode->submode);
}

Record AdifRecord(const LoggedLine& line, const AdifOptions& options, const std::string& station) {
  const LogRecord& r = line.record;
  Record out;
  if (!line.whole) out.problems.push_back("fewer than seven fields");
  if (line.more_fields)
    out.problems.push_back("more than seven fields; the rest is kept in the comment");
  const std::optional<std::string> call_problem = CallProblem(r.callSign);
  if (!call_problem) AddText(out, "CALL", r.callSign, options.form, false, true);
  AddDateAndTime(r, out);
  AddFrequency(r, out);
  AddMode(r, out);
  AddText(out, "RST_SENT", r.rst, options.form, false);
  AddText(out, "COMMENT", r.notes, options.form, true);
  Add(out, "STATION_CALLSIGN", station);
  if (call_problem) {
    out.problems.push_back(*call_problem + "; not exported");
    out.exported = false;
  }
  return out;
}

// The time is passed in rather than read here, and is written as UTC.
AdifFields Header(std::time_t now) {
  const CivilTime utc = UtcFields(now);
  return {{"ADIF_VER", "3.1.4"},
          {"PROGRAMID", "HALVERIN"},
          {"PROGRAMVERSION", HALVERIN_VERSION},
          {"CREATED_TIMESTAMP", AdifDate(utc) + " " + AdifTime(utc)}};
}

std::string RespelledNote(const Record& record, AdifForm form) {
  std::string note = "spelled in ASCII: " + Joined(record.respelled);
  // The respelled field may be the call sign or the report alone, so the remark on the notes
  // depends on COMMENT_INTL really being in the record.
  const bool notes_kept = std::any_of(record.fields.begin(), record.fields.end(),
                                      [](const AdifValue& f) { return f.name == "COMMENT_INTL"; });
  return notes_kept && form == AdifForm::Adx ? note + " (COMMENT_INTL keeps the notes as written)"
                                             : note;
}

std::string Summary(const std::string& source, const Counts& n) {
  return source + ": records read: " + std::to_string(n.read) +
         ", written: " + std::to_string(n.written) +
         ", duplicates skipped: " + std::to_string(n.duplicates) +
         ", with problems: " + std::to_string(n.problems) +
         ", local times at a clock change: " + std::to_string(n.clock_changes) +
         ", spelled in ASCII: " + std::to_string(n.respelled);
}

}  // namespace

ConversionReport ExportAdif(const LogbookSource& read, const AdifOptions& options, std::time_t now,
                            const AdifOutput& out) {
  Counts n;
  RecentLines seen;
  const AsciiText station = AsciiFromUtf8(options.my_call);
  if (station.changed)
    out.message("--my-call \"" + options.my_call + "\" is written as " + Upper(station.text));
  const std::string free_text =
      "ADIF export of " + AsciiFromUtf8(options.source_name).text + " by HALVERIN";
  const bool adx = options.form == AdifForm::Adx;
  out.text(adx ? AdxStart(Header(now)) : AdiStart(free_text, Header(now)));
  // A DOS end-of-file byte that later lines were added behind: the reading
  // goes on past it, and says so.
  const auto stray = [&](int line) {
    out.message(AtLine(options.source_name, line,
                       "a 1Ah (DOS end-of-file) byte before more data; skipped"));
  };
  const auto each = [&](const LoggedLine& line) {
    ++n.read;
    if (seen.Repeats(line.text)) {
      ++n.duplicates;
      return;
    }
    Record record = AdifRecord(line, options, Upper(station.text));
    if (line.cut > 0)
      record.problems.push_back("the line runs " + std::to_string(line.cut) +
                                " bytes past the 1 MiB any contact fits in; they are left out");
    const bool no_call = !record.exported;
    if (!record.problems.empty()) {
      ++n.problems;
      out.message(AtLine(options.source_name, line.number, Joined(record.problems)));
    }
    if (!record.clock_note.empty()) {
      ++n.clock_changes;
      out.message(AtLine(options.source_name, line.number, record.clock_note));
    }
    if (no_call) return;
    if (!record.respelled.empty()) {
      ++n.respelled;
      out.message(AtLine(options.source_name, line.number, RespelledNote(record, options.form)));
    }
    out.text(adx ? AdxRecord(record.fields) : AdiRecord(record.fields));
    ++n.written;
  };
  read(each, stray);
  if (adx) out.text(AdxEnd());
  ConversionReport report;
  report.problems = n.problems > 0;
  report.summary = Summary(options.source_name, n);
  return report;
}

AdifExport ExportAdif(std::string_view logbook, const AdifOptions& options, std::time_t now) {
  AdifExport result;
  const AdifOutput output{
      [&result](std::string_view text) { result.text += text; },
      [&result](const std::string& message) { result.report.messages.push_back(message); }};
  const LogbookSource read = [logbook](const EachLoggedLine& each, const EachStrayMark& stray) {
    LogbookReader reader(each, stray);
    reader.Feed(logbook);
    reader.Finish();
  };
  ConversionReport report = ExportAdif(read, options, now, output);
  result.report.summary = std::move(report.summary);
  result.report.problems = report.problems;
  return result;
}

}  // namespace halverin
