#include "commands/meter_select.h"

#include <string>

#include "screens/screen_writes.h"

namespace halverin {
namespace {

std::string NextSelection(const std::string& last) {
  if (last == "rm1;") return "rm2;";
  if (last == "rm2;") return "rm3;";
  if (last == "rm3;") return "rm0;";
  return "rm1;";
}

// Each label blanks only what the one before it in the cycle wrote.
void WriteLabel(TextScreen& s, const std::string& selection) {
  if (selection == "rm0;") {
    WriteAt(s, 6, 5, look::Cleared, std::string(18, ' '));
  } else if (selection == "rm1;") {
    WriteAt(s, 6, 6, color::White, color::Black, "swr");
    WriteAt(s, 7, 9, color::White, color::Black, " 1 1.5  2  3");
  } else if (selection == "rm2;") {
    WriteAt(s, 6, 5, look::Cleared, std::string(19, ' '));
    WriteAt(s, 7, 6, color::White, color::Black, "comp 10   20   dB");
  } else {
    const std::string line(4, '\xC4');
    WriteAt(s, 7, 5, look::Cleared, std::string(19, ' '));
    WriteAt(s, 6, 6, color::LightRed, color::Black, line + "- alc " + line + "-");
  }
}

}  // namespace

std::string MeterSelect(Program& p) {
  std::string& selection = p.state.commands.MeterSelection;
  selection = NextSelection(selection);
  WriteLabel(p.io.screen, selection);
  return selection;
}

std::string MeterReadRequest() { return "rm;"; }

}  // namespace halverin
