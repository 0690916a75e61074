#pragma once
// The logbook as an ADIF 3.1.4 file (.adi) for LoTW, QRZ, Club Log or a
// desktop logger. Dates and times go out in UTC, converted from the zone in
// force (see ZoneInForce).
#include <ctime>
#include <string>
#include <string_view>

#include "convert/conversion_report.h"

namespace halverin {

struct AdifOptions {
  std::string source_name = "logbook.lgb";  // for the messages
  std::string my_call;                      // STATION_CALLSIGN when given
};

struct AdifExport {
  std::string text;
  ConversionReport report;
};

// `logbook` is the file's data; `now` stamps the header.
AdifExport ExportAdif(std::string_view logbook, const AdifOptions& options, std::time_t now);

}  // namespace halverin
