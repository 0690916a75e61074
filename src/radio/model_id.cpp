#include "radio/model_id.h"

namespace halverin {

void ShowModel(Program&) {}

}  // namespace halverin
