// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a terminal too small for the screen shows instead of it: the size it
// needs and has, the two keys that end the run there, and how to get a larger
// window, each paragraph broken into lines at blanks to fit the width.
#include <string>
#include <vector>

namespace halverin {

// Lines of at most `cols` characters (a word longer than that is cut), at
// most `rows` of them, with a blank line between paragraphs where all fit.
std::vector<std::string> SizeNoticeLines(int cols, int rows);

}  // namespace halverin
