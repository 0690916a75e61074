// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 as the Unicode standard defines its well-formed byte sequences: no
// overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.
#include <string_view>

namespace halverin::test {

bool WellFormedUtf8(std::string_view text);

}  // namespace halverin::test
