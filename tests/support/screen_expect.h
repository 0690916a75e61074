// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks of screen cells against what a place on the screen should show.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_screen.h"

namespace halverin::test {

// A text at a place in one colour: what one write leaves on the screen.
struct Shown {
  int row, col;
  std::string text;  // code page 437 bytes
  int fg, bg;
};

// Every cell of the span: character, foreground and background.
::testing::AssertionResult Shows(const TextScreen& screen, const Shown& expected);

// Every cell of the rectangle has this background (and foreground, if >= 0).
::testing::AssertionResult Painted(const TextScreen& screen, int top, int left, int bottom,
                                   int right, int bg, int fg = -1);

}  // namespace halverin::test
