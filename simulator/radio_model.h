// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stand-in TS-450S: bytes from the line in, the radio's answers out. No
// I/O, no clock; the front end that plays it on a pty decides when things
// happen, and tests drive it directly.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simulator/command_framer.h"
#include "simulator/transceiver_state.h"

namespace halverin::sim {

class RadioModel {
 public:
  RadioModel() = default;
  explicit RadioModel(TransceiverState initial) : state_(std::move(initial)) {}

  // Takes bytes exactly as they come down the line and returns what the
  // radio sends back, in order: the answers to read commands and "?;" for a
  // command it does not take. Automatic information does not report what
  // the computer itself asked for, only what the operator does.
  std::string Receive(std::string_view bytes);

  // What the operator does at the front panel; each returns what the radio
  // then sends by itself (an "IF" answer with automatic information on).
  std::string OperatorTurnsDial(int steps_of_10hz);
  std::string OperatorTurnsChannelKnob(int clicks);
  std::string OperatorPressesTransmit(bool transmit);
  // A new signal moves the S-meter; a reading is not a change of state.
  void SignalChanges(int s_meter);
  // One step of a running scan: the next channel that is stored and not
  // locked out, or 1 kHz further on a VFO.
  std::string ScanStep();

  // The power switch. Switched off, the radio takes nothing from the line
  // and sends nothing; it comes back on with its settings kept (its memory
  // backup) but, as after every power-up, automatic information off.
  void SwitchOff();
  void SwitchOn();
  bool SwitchedOn() const { return switched_on_; }

  const TransceiverState& State() const { return state_; }
  TransceiverState& MutableState() { return state_; }

  // Every command received, as it came (without its ";"), oldest first.
  const std::vector<std::string>& CommandLog() const { return log_; }
  // Hands the log over and starts a new one, so a long run stays small.
  std::vector<std::string> TakeCommandLog();

 private:
  std::string Execute(const Frame& frame);
  // An "IF" answer when automatic information is on and the front panel
  // changed something.
  std::string ReportIfChanged(const TransceiverState& before) const;

  TransceiverState state_;
  bool switched_on_ = true;
  CommandFramer framer_;
  std::vector<std::string> log_;
};

}  // namespace halverin::sim
