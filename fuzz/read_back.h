// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a field of a data file reads back as after the program wrote it.
#include <string>

namespace halverin::fuzz {

// The writer's rules, then the reader's: separators and the end-of-data
// byte become blanks, an opening double quote an apostrophe, and the blanks
// and tabs at both ends go.
std::string AsReadBack(std::string text);

}  // namespace halverin::fuzz
