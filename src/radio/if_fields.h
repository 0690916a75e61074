#pragma once
#include "core/radio_state.h"

namespace halverin {

// Derives the display fields from IfAnswer. Fields shown on the display are
// counted from the end of the answer, so that an answer of another length
// keeps them in place; frequency and channel number from its start.
void DeriveIfFields(RadioState& radio);

}  // namespace halverin
