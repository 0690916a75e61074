// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/memory_file_name.h"

namespace halverin {
namespace {

// Cuts a typed name to 8 characters, for building and checking alike.
constexpr std::size_t kNameLength = 8;

}  // namespace

std::string MemoryFileName(std::string_view typed) {
  return std::string(typed.substr(0, kNameLength)) + ".str";
}

bool MemoryFileNameRefused(std::string_view typed) {
  // The explicit length 2 keeps the NUL in the search set.
  return typed.substr(0, kNameLength).find_first_of(std::string_view(".\0", 2)) !=
         std::string_view::npos;
}

}  // namespace halverin
