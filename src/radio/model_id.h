#pragma once
#include "frame/program.h"

namespace halverin {

void ShowModel(Program& p);

}  // namespace halverin
