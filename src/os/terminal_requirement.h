// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program draws a full screen: it needs a terminal on standard input and
// output whose type can place the cursor.
namespace halverin {

// Throws std::runtime_error saying what is missing; touches nothing on the
// terminal, so there is nothing to restore when it throws.
void RequireFullScreenTerminal();

}  // namespace halverin
