// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tone read-out of the status update (row 8), and the one state change
// the update makes: taking the radio's tone number from the answers.
#include "core/radio_state.h"
#include "core/tone_table.h"
#include "platform/text_screen.h"

namespace halverin {

void UpdateToneDisplay(TextScreen& screen, RadioState& radio, const ToneTable& tones);

}  // namespace halverin
