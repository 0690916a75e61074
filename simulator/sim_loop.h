// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's one wait loop: poll() on the pty master and the signal
// descriptor, with deadlines for paced output, the operator and the scan.
// Nothing is done between events; an idle simulator sleeps in poll().
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include "simulator/backlog_stats_file.h"
#include "simulator/command_log_file.h"
#include "simulator/paced_input.h"
#include "simulator/paced_output.h"
#include "simulator/radio_model.h"
#include "simulator/sim_options.h"

namespace halverin::sim {

class SimLoop {
 public:
  using Clock = PacedOutput::Clock;

  SimLoop(RadioModel& radio, int master_fd, int signal_fd, const SimOptions& options,
          CommandLogFile& log, BacklogStatsFile& stats);
  // Plays the radio until an ending signal arrives (returns 0) or the pty fails
  // (throws std::system_error).
  int Run();

 private:
  // Reads the signals waiting; true when one of them ends the simulator.
  bool EndingSignal();
  void RunFrontPanel(Clock::time_point now);
  void OperatorActs(Clock::time_point now);
  void ScanActs(Clock::time_point now);
  void ReadCommands(Clock::time_point now);
  std::size_t ReadUpTo(std::size_t most, Clock::time_point now);
  void WriteDue(Clock::time_point now);
  std::optional<Clock::time_point> NextDeadline() const;
  int PollTimeout(Clock::time_point now) const;

  RadioModel& radio_;
  int master_fd_;
  int signal_fd_;
  SimOptions options_;
  CommandLogFile& log_;
  BacklogStatsFile& stats_;
  PacedInput input_;
  PacedOutput output_;
  std::string unwritten_;  // taken from the queue, refused by a full pty
  std::optional<Clock::time_point> next_operator_;
  std::optional<Clock::time_point> next_scan_;
  // The same seed every run, so a run's dial turns can be replayed.
  std::minstd_rand random_{4500};  // NOLINT(cert-msc32-c,cert-msc51-cpp)
};

}  // namespace halverin::sim
