// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One ADIF data specifier: "<NAME:LENGTH>value". The values are printable
// ASCII, so the length counts bytes and characters alike, and readers that
// count either agree.
#include <string>
#include <string_view>

namespace halverin {

// Nothing for an empty value: ADIF leaves out a field it has no data for.
std::string AdifField(std::string_view name, std::string_view value);

}  // namespace halverin
