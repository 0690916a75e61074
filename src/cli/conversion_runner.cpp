// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/conversion_runner.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "cli/options.h"
#include "convert/adif_export.h"
#include "convert/csv_export.h"
#include "convert/csv_import.h"
#include "convert/local_time.h"
#include "convert/memory_file_name.h"
#include "memory/memory_file.h"
#include "platform/failure.h"
#include "platform/text_file.h"

namespace halverin {
namespace {

// Carries out the one conversion named on the command line and turns its outcome into an exit
// status. RunConversion parses the arguments and Run picks the converter, which makes its checks,
// reads the input, writes the result and reports to the error stream. A fault in the request
// travels as UsageError and ends with the usage text and status 2; other exceptions derived from
// std::exception give their message and status 1.
enum Status { kAllCarried = 0, kProblems = 1, kUsage = 2 };

// Not derived from std::exception, so it needs its own handler in RunConversion and is not caught
// as a failed conversion.
struct UsageError {
  std::string text;
};

// Compares the files themselves and not their names, so a link or another spelling of the path is
// recognised. An error, as when the output does not exist yet, counts as a different file.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

void RefuseWritingInput(const Options& o) {
  if (!o.output.empty() && SameFile(o.input, o.output))
    throw UsageError{o.output + " is the file being read; it is never written"};
}

// The TZ value of --log-zone; nothing when TZ (checked here) stays in force.
std::optional<std::string> ZoneOf(const Options& o) {
  if (o.log_zone) {
    std::optional<std::string> setting = ZoneSetting(*o.log_zone, ZoneForm::NameOnly);
    if (!setting)
      throw UsageError{"--log-zone \"" + *o.log_zone +
                       "\" names no time zone of this machine's zone database"};
    return setting;
  }
  const char* tz = std::getenv("TZ");
  // An unset TZ passes without a check; a set one must name a known zone.
  if (tz && !KnownZone(tz))
    throw UsageError{"TZ=\"" + std::string(tz) +
                     "\" names no time zone this machine knows; set TZ or give --log-zone"};
  return std::nullopt;
}

// Only `text` is lowered, so `end` must be given in lower case: "LOG.ADX" ends with ".adx". The
// length test must come first, or the iterator would start before the text.
bool EndsWith(const std::string& text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - end.size(), [](char e, char t) {
    return e == std::tolower(static_cast<unsigned char>(t));
  });
}

// --format, else the name of the file written; ADI by default.
AdifForm FormOf(const Options& o) {
  const bool adx_name = EndsWith(o.output, ".adx");
  if (!o.format) return adx_name ? AdifForm::Adx : AdifForm::Adi;
  const AdifForm form = *o.format == "adx" ? AdifForm::Adx : AdifForm::Adi;
  // Only the other form's ending is a contradiction; a name such as "log.txt" goes with either
  // format.
  if ((form == AdifForm::Adx && EndsWith(o.output, ".adi")) || (form == AdifForm::Adi && adx_name))
    throw UsageError{"--format " + *o.format + " disagrees with the name " + o.output};
  return form;
}

// Standard output, or the file replaced whole once the text is safely
// written, as the memory files are.
void Deliver(const std::string& text, const std::string& output, std::ostream& out) {
  if (!output.empty()) {
    ReplaceFile(output, text);
    return;
  }
  out << text << std::flush;
  // Tested after the flush, since a full disk or a closed pipe may show only when the buffered
  // text is really written.
  if (!out) throw Failure(FailureKind::Other, FailureSource::File, "cannot write standard output");
}

int Reported(const ConversionReport& report, std::ostream& err) {
  for (const std::string& message : report.messages) err << message << "\n";
  err << "halverin: " << report.summary << "\n";
  return report.problems ? kProblems : kAllCarried;
}

// Standard output, or a file that replaces the old one only once it is
// written whole; the text goes out as it is made.
class StreamedOutput {
 public:
  // With a file name the text goes to the replacement only, and `out` stays untouched; an empty
  // name means standard output.
  StreamedOutput(const std::string& output, std::ostream& out) : out_(out) {
    if (!output.empty()) file_.emplace(output);
  }
  void Write(std::string_view text) {
    if (file_) return file_->Write(text);
    out_ << text;
    if (!out_)
      throw Failure(FailureKind::Other, FailureSource::File, "cannot write standard output");
  }
  // Must be called after the last Write: without it a file is not put in place, and a failed flush
  // of standard output would go unnoticed.
  void Finish() {
    if (file_) return file_->Commit();
    out_ << std::flush;
    if (!out_)
      throw Failure(FailureKind::Other, FailureSource::File, "cannot write standard output");
  }

 private:
  std::ostream& out_;
  std::optional<FileReplacement> file_;
};

// The logbook is read and the file written record by record, so a logbook
// of any size takes little memory; the messages come as their records do.
int ExportAdifFile(const Options& o, std::ostream& out, std::ostream& err) {
  // The zone, the format and the names are settled before any output is opened, so a usage error
  // leaves an existing file alone.
  const std::optional<std::string> setting = ZoneOf(o);
  const AdifForm form = FormOf(o);
  RefuseWritingInput(o);
  // A named object, so that it lives until the function returns and covers the whole export.
  const ZoneInForce zone(setting);
  FilePieces logbook(o.input);
  StreamedOutput output(o.output, out);
  const LogbookSource read = [&logbook](const EachLoggedLine& each, const EachStrayMark& stray) {
    ReadLogbookFile(logbook, each, stray);
  };
  ConversionReport report =
      ExportAdif(read, {o.input, o.my_call, form}, std::time(nullptr),
                 {[&output](std::string_view text) { output.Write(text); },
                  [&err](const std::string& message) { err << message << "\n"; }});
  // Reached only when ExportAdif returns; an exception from reading or writing skips the commit.
  output.Finish();
  return Reported(report, err);
}

int ExportCsvFile(const Options& o, std::ostream& out, std::ostream& err) {
  RefuseWritingInput(o);
  // The whole text is made before Deliver touches the output, so a failed read or conversion
  // writes nothing.
  const CsvExport csv = ExportCsv(ReadWholeFile(o.input), o.input);
  Deliver(csv.text, o.output, out);
  return Reported(csv.report, err);
}

int ImportCsvFile(const Options& o, std::ostream& err) {
  RefuseWritingInput(o);
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing
  // and needs --force.
  if (!o.force && std::filesystem::exists(std::filesystem::symlink_status(o.output, error))) {
    err << "halverin: " << o.output << " exists; give --force to replace it\n";
    return kProblems;
  }
  WarnIfUtilitiesCannotOpen(o.output, err);
  const CsvImport imported = ImportCsv(ReadWholeFile(o.input), o.input);
  // Stops before the write, so an input without channels cannot replace a memory file, even with
  // --force.
  if (imported.channels == 0) {
    Reported(imported.report, err);
    err << "halverin: no channel to write; " << o.output << " is left as it was\n";
    return kProblems;
  }
  WriteMemoryFile(imported.table, o.output);
  return Reported(imported.report, err);
}

int Run(const Options& o, std::ostream& out, std::ostream& err) {
  // The mode is read without a test here; RunConversion has already turned away a command line
  // that names none.
  switch (*o.conversion) {
    case ConversionMode::ExportAdif: return ExportAdifFile(o, out, err);
    case ConversionMode::ExportCsv: return ExportCsvFile(o, out, err);
    case ConversionMode::ImportCsv: return ImportCsvFile(o, err);
  }
  return kUsage;
}

int Usage(const std::string& error, std::ostream& err) {
  err << UsageErrorText(error);
  return kUsage;
}

}  // namespace

int RunConversion(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = ParseOptions(args);
  // Parse errors come back as text and not as an exception, so they are answered before the try
  // block.
  if (!parsed.error.empty()) return Usage(parsed.error, err);
  if (!parsed.options.conversion) return Usage("no conversion named", err);
  try {
    return Run(parsed.options, out, err);
  } catch (const UsageError& usage) {
    return Usage(usage.text, err);
  } catch (const std::exception& failure) {
    err << "halverin: " << failure.what() << "\n";
    return kProblems;
  }
}

}  // namespace halverin
