// SPDX-License-Identifier: GPL-3.0-or-later
// halverin: controls a Kenwood TS-450S from an 80 x 24 (or larger) terminal.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run_program.h"
#include "cli/conversion_runner.h"
#include "cli/options.h"
#include "cli/port_config.h"
#include "cli/port_listing.h"
#include "cli/read_memories_runner.h"
#include "cli/simulator_location.h"
#include "net/rig_server.h"
#include "os/line_trace.h"
#include "os/poll_event_wait.h"
#include "os/posix_shell.h"
#include "os/signal_pipe.h"
#include "os/simulator_process.h"
#include "os/system_clock.h"
#include "os/terminal_beeper.h"
#include "os/terminal_keyboard.h"
#include "os/terminal_presenter.h"
#include "os/termios_serial_port.h"
#include "platform/platform.h"
#include "platform/termination_requested.h"

namespace halverin {
namespace {

struct Ending {
  RunEnd run;
  std::string port_trouble;
  std::string trace_trouble;
};

// Every adapter lives in this frame, so the terminal is restored (presenter
// destroyed) before main() says anything about how the run ended.
Ending RunOnTerminal(const PortMap& ports, const Options& options) {
  // Listening first: a port in use ends the start before the terminal is taken.
  std::optional<RigServer> server;
  if (options.rigctld) {
    server.emplace(*options.rigctld, ServerOptions{.read_only = options.rigctld_read_only});
    if (const auto warning = ExposureWarning(*options.rigctld)) std::cerr << *warning << "\n";
  }
  std::optional<LineTrace> trace;
  if (options.trace) trace.emplace(*options.trace);
  TextScreen screen;
  SignalPipe signals;  // before curses, which then leaves these signals alone
  TerminalPresenter presenter(screen);
  TerminalKeyboard keyboard(STDIN_FILENO);
  TermiosSerialPort port(ports);
  if (trace) port.Trace(*trace);
  PollEventWait wait(presenter, keyboard, port, signals.ReadFd());
  SystemClock clock;
  TerminalBeeper beeper;
  if (server) {
    wait.Attach(*server);
    port.Attach(*server);
  }
  PosixShell shell(presenter, [&wait](int fd) { wait.WaitReadable(fd); });
  Platform io{screen, keyboard, port, wait, clock, beeper, shell};
  RunEnd run = RunProgram(io, server ? &*server : nullptr);
  presenter.LeaveOnNormalScreen();  // the cleared screen that quitting leaves
  port.Close();
  if (trace) trace->Flush();
  return {std::move(run), port.LastTrouble(), trace ? trace->Trouble() : ""};
}

// The port dialog's quit ends the run as a failure; its screen does not say
// why, so this does.
int Told(const Ending& end) {
  if (end.run.status != 0 && !end.port_trouble.empty())
    std::cerr << "halverin: " << end.port_trouble << "\n";
  if (!end.run.unfinished.empty()) std::cerr << "halverin: " << end.run.unfinished << "\n";
  if (!end.trace_trouble.empty())
    std::cerr << "halverin: the trace stopped early: " << end.trace_trouble << "\n";
  return end.run.status;
}

PortMap AllPortsTo(const std::string& device) {
  return {{'1', device}, {'2', device}, {'3', device}, {'4', device}};
}

// The configuration file is read under --simulate too, so a bad line shows
// up at once; its ports go unused there.
int Run(const Options& options, const PortMap& ports) {
  if (!options.simulate) return Told(RunOnTerminal(ports, options));
  SimulatorProcess simulator(SimulatorPathForThisProgram(), {});
  return Told(RunOnTerminal(AllPortsTo(simulator.DevicePath()), options));
}

}  // namespace
}  // namespace halverin

int main(int argc, char** argv) {
  using namespace halverin;
  // A closed pipe on an output must come back as a failed write that the
  // program reports, not end it without a word. Children get the default back.
  signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && IsConversionMode(args.front()))
    return RunConversion(args, std::cout, std::cerr);
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << UsageErrorText(parsed.error);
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
  if (parsed.options.list_ports) {
    std::cout << PortListingText(ListSerialPorts(DeviceRoot(std::getenv("HALVERIN_DEVROOT"))));
    return 0;
  }
  PortMap ports;
  try {
    ports = PortsInForce(PortConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                         parsed.options.port_options);
  } catch (const PortConfigError& error) {
    std::cerr << "halverin: " << error.what() << "\n";
    return 2;
  }
  if (parsed.options.read_memories) return RunReadMemories(parsed.options, ports, std::cerr);
  try {
    return Run(parsed.options, ports);
  } catch (const TerminationRequested& request) {
    if (!request.unfinished.empty()) std::cerr << "halverin: " << request.unfinished << "\n";
    return request.ExitStatus();
  } catch (const std::exception& error) {
    std::cerr << "halverin: " << error.what() << "\n";
    return 1;
  } catch (...) {
    std::cerr << "halverin: stopped by an unexpected failure\n";
    return 1;
  }
}
