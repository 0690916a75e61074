// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The buffer's picture for the terminal's normal screen, written there when
// the program leaves full-screen mode for the shell or at its end: the
// screen cleared in the colours of the buffer's top-left cell (those it was
// cleared in), every other cell in its own colours, then the cursor where
// the buffer has it, shown, and the buffer's current colours set for what
// follows. Uses the terminal description curses has loaded. Only the first
// `rows` rows are painted: a terminal one row short leaves the last out.
#include <string>

#include "platform/cell_look.h"
#include "platform/text_screen.h"

namespace halverin {

// `utf8`: the locale's character set is UTF-8; else the glyphs are written
// in the locale's own set as far as it has them (InLocaleCharset).
std::string NormalScreenPicture(const TextScreen& screen, Palette palette, int rows,
                                bool utf8 = true);

}  // namespace halverin
