#include "screens/legend_pages.h"

namespace halverin {

void DrawLegendPage1(Program&) {}
void DrawLegendPage2(Program&) {}

}  // namespace halverin
