// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logbook as an ADIF 3.1.4 file for LoTW, QRZ, Club Log or a desktop
// logger: ADI (.adi), in ASCII, or ADX (.adx), which also keeps the notes as
// written. Dates and times go out in UTC, converted from the zone in force
// (see ZoneInForce).
#include <ctime>
#include <string>
#include <string_view>

#include "convert/adif_forms.h"
#include "convert/conversion_report.h"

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

// `logbook` is the file's data; `now` stamps the header.
AdifExport ExportAdif(std::string_view logbook, const AdifOptions& options, std::time_t now);

}  // namespace halverin
