// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A broken invariant ends the run at once, so libFuzzer keeps the input that
// broke it; the message says which rule it was.
#include <cstdio>
#include <cstdlib>

namespace halverin::fuzz {

[[noreturn]] inline void Broken(const char* rule) {
  std::fprintf(stderr, "invariant broken: %s\n", rule);
  std::abort();
}

inline void Require(bool holds, const char* rule) {
  if (!holds) Broken(rule);
}

}  // namespace halverin::fuzz
