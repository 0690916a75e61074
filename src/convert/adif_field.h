#pragma once
// One ADIF data specifier: "<NAME:LENGTH>value", the length counting the
// bytes of the UTF-8 value, so a reader never cuts a character in two.
#include <string>
#include <string_view>

namespace halverin {

// Nothing for an empty value: ADIF leaves out a field it has no data for.
std::string AdifField(std::string_view name, std::string_view value);

}  // namespace halverin
