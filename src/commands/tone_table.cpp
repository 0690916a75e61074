/*
 * Loading leaves the table as passed; every tone number gives empty text.
 */
#include "commands/tone_table.h"

namespace halverin {

void LoadToneTable(ToneTable&) {}
std::string ToneFreqText(int) { return {}; }

}  // namespace halverin
