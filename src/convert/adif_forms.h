// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two forms of an ADIF file: ADI, tagged text whose String fields are
// printable ASCII, and ADX, XML in UTF-8 whose _INTL fields carry any
// character.
#include <string>
#include <string_view>
#include <vector>

namespace halverin {

enum class AdifForm { Adi, Adx };

struct AdifValue {
  std::string name;   // upper case, as ADIF names its fields
  std::string value;  // printable ASCII, or UTF-8 in an _INTL field
};

using AdifFields = std::vector<AdifValue>;

// The header's free text (ADI only; a "<" in it is replaced), the header's
// fields, then one record a line.
std::string AdiFile(std::string_view free_text, const AdifFields& header,
                    const std::vector<AdifFields>& records);

// An XML declaration, then ADX with its HEADER and RECORDS; "&", "<" and
// ">" in a value are escaped.
std::string AdxFile(const AdifFields& header, const std::vector<AdifFields>& records);

// The same files piece by piece, for one written as its records come: the
// start (header and all), each record, and the end (nothing for ADI).
std::string AdiStart(std::string_view free_text, const AdifFields& header);
std::string AdiRecord(const AdifFields& record);
std::string AdxStart(const AdifFields& header);
std::string AdxRecord(const AdifFields& record);
std::string AdxEnd();

}  // namespace halverin
