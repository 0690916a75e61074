// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/text_screen.h"

namespace halverin {

// The black introduction screen with the port question on rows 22 and 23.
void ShowIntroduction(TextScreen& screen);

}  // namespace halverin
