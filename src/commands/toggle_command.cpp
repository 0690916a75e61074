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

void ToggleCommand(Program& p) {
  int& state = p.state.frame.ToggleState;
  std::string& pending = p.state.frame.PendingCommand;
  pending += std::to_string(state).back();
  pending += ';';
  for (const Indicator& i : kIndicators)
    if (pending == i.command) WriteAt(p.io.screen, i.row, i.col, i.fg, 0, i.text);
  if (state == 0) {
    state = 1;
  } else if (state == 1) {
    state = 0;
  }
}

}  // namespace halverin
