// SPDX-License-Identifier: GPL-3.0-or-later
// halverin-sim: a Kenwood TS-450S on a pseudo-terminal, for trying and
// testing the program without a radio.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "simulator/command_log_file.h"
#include "simulator/pty_device.h"
#include "simulator/radio_model.h"
#include "simulator/sim_loop.h"
#include "simulator/sim_options.h"

namespace {

using halverin::sim::SimOptions;

// The ending signals and the power switch (SIGUSR1) arrive through a
// descriptor that the loop polls, so no handler and no global flag are needed.
int SignalDescriptor() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) {
    // An ignored signal inherited from the parent would never be queued.
    signal(signal_number, SIG_DFL);
    sigaddset(&ending, signal_number);
  }
  if (sigprocmask(SIG_BLOCK, &ending, nullptr) != 0) {
    throw std::system_error(errno, std::generic_category(), "sigprocmask");
  }
  const int fd = signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
  return fd;
}

int Play(const SimOptions& options) {
  const int signal_fd = SignalDescriptor();
  // Whoever started us may stop reading our output; that must not kill us.
  signal(SIGPIPE, SIG_IGN);
  halverin::sim::PtyDevice pty;
  halverin::sim::CommandLogFile log(options.log_path);
  halverin::sim::BacklogStatsFile stats(options.stats_path);
  halverin::sim::TransceiverState initial;
  initial.model_code = options.model_code;
  initial.has_passband = !options.no_passband;
  initial.answers_memory_read = !options.no_memory_read;
  halverin::sim::RadioModel radio(initial);
  std::cout << pty.SlavePath() << std::endl;
  const int status =
      halverin::sim::SimLoop(radio, pty.MasterFd(), signal_fd, options, log, stats).Run();
  close(signal_fd);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  try {
    options = halverin::sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "halverin-sim: " << e.what() << "\n" << halverin::sim::SimUsage();
    return 2;
  }
  if (options.help) {
    std::cout << halverin::sim::SimUsage();
    return 0;
  }
  if (options.version) {
    std::cout << "halverin-sim " HALVERIN_VERSION "\n";
    return 0;
  }
  try {
    return Play(options);
  } catch (const std::exception& e) {
    std::cerr << "halverin-sim: " << e.what() << "\n";
    return 1;
  }
}
