// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Z key's answer: the radio's model name over the model part of the
// panel legend.
#include "core/program.h"

namespace halverin {

// Acts only when the answer just completed is an "ID" answer.
void ShowModel(Program& p);

}  // namespace halverin
