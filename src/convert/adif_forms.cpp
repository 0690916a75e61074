// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/adif_forms.h"

#include <algorithm>

#include "convert/adif_field.h"

namespace halverin {
namespace {

// Both file forms are built from the same pieces that a caller writing record by record would use:
// AdiFile and AdxFile call the start, then a record function for each entry, then any end, so the
// two routes give the same text. AdiFields leaves tags and lengths to AdifField, while AdxFields
// writes its own tags and passes values through Escaped.
std::string AdiFields(const AdifFields& fields, char between) {
  std::string text;
  for (const AdifValue& field : fields) {
    const std::string tagged = AdifField(field.name, field.value);
    if (tagged.empty()) continue;
    if (!text.empty()) text += between;
    text += tagged;
  }
  return text;
}

std::string Escaped(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  // One pass over the input, so the "&" of a replacement is not escaped again: "a<b&c" becomes
  // "a&lt;b&amp;c". Bytes of multibyte UTF-8 characters never equal these three and pass
  // unchanged.
  for (const char c : value) {
    if (c == '&') {
      text += "&amp;";
    } else if (c == '<') {
      text += "&lt;";
    } else if (c == '>') {
      text += "&gt;";
    } else {
      text += c;
    }
  }
  return text;
}

std::string AdxFields(const AdifFields& fields, std::string_view indent) {
  std::string text;
  for (const AdifValue& field : fields) {
    // Matches AdifField, which gives nothing for an empty value, so both forms leave out the same
    // fields.
    if (field.value.empty()) continue;
    text.append(indent);
    text += "<" + field.name + ">" + Escaped(field.value) + "</" + field.name + ">\n";
  }
  return text;
}

}  // namespace

std::string AdiStart(std::string_view free_text, const AdifFields& header) {
  std::string text(free_text);
  // A "<" left in would look like a tag to a reader.
  std::replace(text.begin(), text.end(), '<', '(');
  std::replace(text.begin(), text.end(), '>', ')');
  return text + "\n" + AdiFields(header, '\n') + "\n<EOH>\n";
}

std::string AdiRecord(const AdifFields& record) { return AdiFields(record, ' ') + " <EOR>\n"; }

std::string AdiFile(std::string_view free_text, const AdifFields& header,
                    const std::vector<AdifFields>& records) {
  std::string text = AdiStart(free_text, header);
  for (const AdifFields& record : records) text += AdiRecord(record);
  return text;
}

std::string AdxStart(const AdifFields& header) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>\n  <HEADER>\n" +
         AdxFields(header, "    ") + "  </HEADER>\n  <RECORDS>\n";
}

std::string AdxRecord(const AdifFields& record) {
  return "    <RECORD>\n" + AdxFields(record, "      ") + "    </RECORD>\n";
}

std::string AdxEnd() { return "  </RECORDS>\n</ADX>\n"; }

std::string AdxFile(const AdifFields& header, const std::vector<AdifFields>& records) {
  std::string text = AdxStart(header);
  for (const AdifFields& record : records) text += AdxRecord(record);
  return text + AdxEnd();
}

}  // namespace halverin
