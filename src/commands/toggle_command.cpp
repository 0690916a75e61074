#include "commands/toggle_command.h"

#include <array>
#include <string>
#include <string_view>

#include "screens/screen_writes.h"

namespace halverin {
namespace {

struct Indicator {
  std::string_view command;
  int row, col, fg;
  std::string_view text;
};

// Off writes blanks in black; the indicators show what was sent, not what
// the radio reports.
constexpr std::array kIndicators{
    Indicator{"mx0;", 8, 13, 0, "   "},    Indicator{"mx1;", 8, 13, 12, "AIP"},
    Indicator{"sc0;", 3, 72, 0, "    "},   Indicator{"sc1;", 3, 72, 29, "SCAN"},
    Indicator{"lk0;", 3, 52, 0, "      "}, Indicator{"lk1;", 3, 52, 12, "F.LOCK"},
};

}  // namespace

std::string ToggleCommand(Program& p, std::string_view letters) {
  int& state = p.state.frame.ToggleState;
  std::string command(letters);
  command += std::to_string(state).back();
  command += ';';
  for (const Indicator& i : kIndicators)
    if (command == i.command) WriteAt(p.io.screen, i.row, i.col, i.fg, 0, i.text);
  if (state == 0) {
    state = 1;
  } else if (state == 1) {
    state = 0;
  }
  return command;
}

}  // namespace halverin
