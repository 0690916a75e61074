// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/read_memories_runner.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <optional>

#include "convert/read_memories.h"
#include "os/line_trace.h"
#include "os/termios_serial_port.h"

namespace halverin {
namespace {

bool ReadableWithin(int fd, std::chrono::milliseconds bound) {
  pollfd pfd{fd, POLLIN, 0};
  for (;;) {
    // A signal restarts the wait with the full bound, so it can last longer than asked. A hangup
    // or error on the descriptor also counts as ready.
    const int ready = poll(&pfd, 1, static_cast<int>(bound.count()));
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return false;
  }
}

}  // namespace

int RunReadMemories(const Options& options, const PortMap& ports, std::ostream& err) {
  // Declared before the port, so it is destroyed after it: the port is given a reference to the
  // trace.
  std::optional<LineTrace> trace;
  try {
    if (options.trace) trace.emplace(*options.trace);
  } catch (const std::exception& error) {
    err << "halverin: " << error.what() << "\n";
    return 1;
  }
  const PortMap& given = options.port_options;
  // Only one port is read: the first entry of the --port map, or port 1 without any.
  const char digit = given.empty() ? '1' : given.begin()->first;
  TermiosSerialPort port(ports);
  if (trace) port.Trace(*trace);
  const ReadoutLine line{port, [&port](std::chrono::milliseconds bound) {
                           port.FlushTrace();  // the wait for the radio is the quiet moment
                           return ReadableWithin(port.Descriptor(), bound);
                         }};
  const int status = ReadMemoriesIntoFile(
      {*options.read_memories, options.force, digit, ports.at(digit), isatty(STDERR_FILENO) == 1},
      line, err);
  port.Close();
  if (!trace) return status;
  // The wait above flushes only between reads, so what was traced since the last wait is written
  // here. Trouble with the trace is reported but leaves the status as it was.
  trace->Flush();
  if (!trace->Trouble().empty())
    err << "halverin: the trace stopped early: " << trace->Trouble() << "\n";
  return status;
}

}  // namespace halverin
