// halverin: controls a Kenwood TS-450S from an 80 x 25 terminal.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/poll_event_wait.h"
#include "platform/posix_shell.h"
#include "platform/signal_pipe.h"
#include "platform/simulator_location.h"
#include "platform/simulator_process.h"
#include "platform/system_clock.h"
#include "platform/terminal_beeper.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_presenter.h"
#include "platform/termination_requested.h"
#include "platform/termios_serial_port.h"

namespace halverin {
namespace {

// Every adapter lives in this frame, so the terminal is restored (presenter
// destroyed) before main() says anything about how the run ended.
int RunOnTerminal(const PortMap& ports) {
  TextScreen screen;
  SignalPipe signals;  // before curses, which then leaves these signals alone
  TerminalPresenter presenter(screen);
  TerminalKeyboard keyboard(STDIN_FILENO);
  TermiosSerialPort port(ports);
  PollEventWait wait(presenter, keyboard, port, signals.ReadFd());
  SystemClock clock;
  TerminalBeeper beeper;
  PosixShell shell(presenter);
  Platform io{screen, keyboard, port, wait, clock, beeper, shell};
  return RunProgram(io);
}

PortMap AllPortsTo(const std::string& device) {
  return {{'1', device}, {'2', device}, {'3', device}, {'4', device}};
}

int Run(const Options& options) {
  if (!options.simulate) return RunOnTerminal(options.ports);
  SimulatorProcess simulator(SimulatorPathForThisProgram(), {});
  return RunOnTerminal(AllPortsTo(simulator.DevicePath()));
}

}  // namespace
}  // namespace halverin

int main(int argc, char** argv) {
  using namespace halverin;
  // A closed pipe on an output must come back as a failed write that the
  // program reports, not end it without a word. Children get the default back.
  signal(SIGPIPE, SIG_IGN);
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "halverin: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << UsageText();
    return 0;
  }
  if (parsed.options.version) {
    std::cout << "halverin " HALVERIN_VERSION "\n";
    return 0;
  }
  try {
    return Run(parsed.options);
  } catch (const TerminationRequested& request) {
    return 128 + request.signo;
  } catch (const std::exception& error) {
    std::cerr << "halverin: " << error.what() << "\n";
    return 1;
  } catch (...) {
    std::cerr << "halverin: stopped by an unexpected failure\n";
    return 1;
  }
}
