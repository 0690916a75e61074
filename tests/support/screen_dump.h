// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-screen pictures for golden files: per row the characters (as their
// code page 437 glyphs in UTF-8), the foregrounds and the backgrounds.
#include <string>

#include "platform/text_screen.h"

namespace halverin::test {

// Three lines per row, e.g.
//   "10 ch |  ·   KENWOOD ...|"
//   "10 fg |1111110000...|"   (0-9, then A-V for 10-31)
//   "10 bg |7777770000...|"
std::string DumpScreen(const TextScreen& screen, int first_row, int last_row);

// The golden file tests/screens/golden/<name>.txt. With HALVERIN_UPDATE_GOLDEN
// set in the environment the dump is written there instead (review it!).
std::string Golden(const std::string& name, const std::string& dump);

}  // namespace halverin::test
