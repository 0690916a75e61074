// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real program on the doubles with a script of keys and radio
// traffic, then lets the test look at the screen and the wire.
#include <string>
#include <string_view>
#include <vector>

#include "net/rig_server.h"
#include "simulator/radio_model.h"
#include "support/fakes.h"

namespace halverin::test {

class Scenario {
 public:
  Scenario();
  Scenario(const Scenario&) = delete;
  // Fails the test when steps are left that the program never reached: a
  // check queued there was never made.
  ~Scenario();

  // Script steps, released one by one whenever the program waits for a key.
  Scenario& Press(const Key& key);
  Scenario& Type(std::string_view keys);  // one key per character
  // Keys typed together, as one read (a paste): one step.
  Scenario& Paste(const std::vector<Key>& keys);
  Scenario& Extended(int scan_code);
  // A key that need not be reached: keys to end whatever is open, queued in
  // plenty, of which the program takes only as many as it needs.
  Scenario& SparePress(const Key& key);
  Scenario& RadioSends(std::string_view bytes);
  Scenario& Then(std::function<void()> action);
  // The time a wait allows runs out (only with RadioAnswersLate).
  Scenario& TimePasses();
  // Only so much time passes: a wait that allows more goes on.
  Scenario& TimePasses(std::chrono::milliseconds how_long);

  // The simulated transceiver answers every write from now on.
  Scenario& WithSimulatedRadio();
  // The simulated transceiver answers every write, but its answers come only
  // at a RadioCatchesUp step; keys typed while the program waits for them
  // pile up in the keyboard buffer.
  Scenario& RadioAnswersLate();
  Scenario& RadioCatchesUp();
  // Writes with the poll made while answers to an earlier one were held back.
  int polls_sent_unanswered = 0;

  // Runs the program until the script is used up (returns -1) or the
  // program ends (returns its exit status).
  int Run();
  // The program shares the radio through this server (served at every wait).
  Scenario& WithServer(RigServer& server);

  // Writes to the radio after the start-up's "A", "I", "1", ";".
  std::vector<std::string> WritesAfterStartUp() const;
  std::string Text(int row, int col, int len) const { return screen.Text(row, col, len); }
  const Cell& At(int row, int col) const { return screen.At(row, col); }

  TextScreen screen;
  FakeKeyboard keyboard;
  FakePort port;
  FakeWait wait{keyboard, port};
  FakeClock clock;
  CountingBeeper beeper;
  RecordingShell shell;
  Platform io{screen, keyboard, port, wait, clock, beeper, shell};
  sim::RadioModel radio;
  std::string held_answers;  // RadioAnswersLate: what the radio has yet to send
  RigServer* server = nullptr;
};

// A 37-character IF answer and its ";", built from readable parts.
struct IfParts {
  std::string frequency = "00014250000";  // 11 digits of Hz
  std::string fill14 = "00000";
  std::string offset = "+0000";
  char rit = '0', xit = '0', fill26 = '0';
  std::string channel = "00";
  char txrx = '0', mode = '2', function = '0', scan = '0', split = '0', tone_on = '0';
  std::string tone = "08";
  char fill37 = '0';
};
std::string IfAnswer(const IfParts& parts);

}  // namespace halverin::test
