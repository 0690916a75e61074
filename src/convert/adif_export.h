// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook as an ADIF 3.1.4 file for LoTW, QRZ, Club Log or a desktop
// logger: ADI (.adi), in ASCII, or ADX (.adx), which also keeps the notes as
// written. Dates and times go out in UTC, converted from the zone in force
// (see ZoneInForce).
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "convert/adif_forms.h"
#include "convert/conversion_report.h"
#include "logbook/logbook_lines.h"

namespace halverin {

struct AdifOptions {
  std::string source_name = "logbook.lgb";  // for the messages and the ADI header; UTF-8
  std::string my_call;                      // STATION_CALLSIGN when given; UTF-8
  AdifForm form = AdifForm::Adi;
};

struct AdifExport {
  std::string text;
  ConversionReport report;
};

// Where an export goes as it is made: the file's text piece by piece, and
// each message as its record is met.
struct AdifOutput {
  std::function<void(std::string_view text)> text;
  std::function<void(const std::string& message)> message;
};

// Hands every line of a logbook to `each`, in order, and the line of every
// stray 1Ah to `stray` as it is found.
using LogbookSource = std::function<void(const EachLoggedLine& each, const EachStrayMark& stray)>;

// The export of the lines `read` hands on, each record written as it comes,
// so memory follows one record, not the logbook; `now` stamps the header.
// Gives the summary and whether a record was not carried whole; the
// messages have gone to `output`.
ConversionReport ExportAdif(const LogbookSource& read, const AdifOptions& options, std::time_t now,
                            const AdifOutput& output);

// The same for `logbook`, the file's data, at once.
AdifExport ExportAdif(std::string_view logbook, const AdifOptions& options, std::time_t now);

}  // namespace halverin
