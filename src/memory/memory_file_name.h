// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name of a memory file from the name the operator typed. The name goes
// to the operating system as typed, so a drive or directory typed within
// the first 8 characters is honoured; it never passes through a shell.
#include <string>
#include <string_view>

namespace halverin {

// The typed name cut to its first 8 characters, with ".str" appended.
std::string MemoryFileName(std::string_view typed);

// Whether the file-name dialog must ask again: the cut name holds a "."
// (an extension of its own), or a NUL byte that no file name can hold.
bool MemoryFileNameRefused(std::string_view typed);

}  // namespace halverin
