// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/memory_file_name.h"

#include <filesystem>

namespace halverin {

// Writes a warning when the file's name, without its folder, is not one to eight characters
// followed by ".str".
void WarnIfUtilitiesCannotOpen(const std::string& path, std::ostream& err) {
  constexpr std::size_t kTypedLength = 8;
  const std::string name = std::filesystem::path(path).filename().string();
  // The first point counts, so "A.B.str" has the ending ".B.str" and is warned about.
  const std::size_t dot = name.find('.');
  const std::string stem = name.substr(0, dot);
  const bool str = dot != std::string::npos && name.substr(dot) == ".str";
  if (str && !stem.empty() && stem.size() <= kTypedLength) return;
  err << "halverin: warning: the memory utilities open only NAME.str with a NAME of at most 8 "
         "characters and no \".\"; they cannot open "
      << name;
  if (stem.size() > kTypedLength)
    err << " (typing " << stem << " opens " << stem.substr(0, kTypedLength) << ".str)";
  err << "\n";
}

}  // namespace halverin
