// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data files hold fields separated by commas, without quotes. A field must
// read back as one field, or every field after it would shift.
#include <string>
#include <string_view>

namespace halverin {

// The text as it goes into a data file: commas, CR, LF, NUL and 1Ah become
// blanks, and a double quote that would open a quoted field on reading (the
// first character after leading blanks and tabs) becomes an apostrophe. A field that
// begins with the bytes of a UTF-8 byte-order mark gets a blank before them,
// so that it reads back whole at the start of a file too.
std::string FieldAsWritten(std::string_view text);

}  // namespace halverin
