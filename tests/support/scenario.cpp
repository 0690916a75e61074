// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/run_program.h"

namespace halverin::test {

// Queues keys, radio bytes and actions as steps in wait.script, then runs the program on the
// doubles until it ends or a wait finds the script used up. The simulated radio's answers go
// straight back through port.far_end, or gather in held_answers until a RadioCatchesUp step moves
// them to port.incoming. The script must be queued before Run(), and the destructor checks
// afterwards that it was used up.
Scenario::Scenario() = default;

namespace {

std::string Described(const Step& step) {
  switch (step.kind) {
    case Step::Kind::KeyPress: return "a key";
    case Step::Kind::Radio: return "radio bytes \"" + step.bytes + "\"";
    case Step::Kind::Action: return "a Then step";
    case Step::Kind::TimePasses: return "time passing";
  }
  return "a step";
}

}  // namespace

Scenario::~Scenario() {
  // An empty script passes here as well. One step left that is not spare fails the test, and the
  // message then lists the spare ones too.
  if (std::all_of(wait.script.begin(), wait.script.end(),
                  [](const Step& step) { return step.spare; }))
    return;
  std::string left;
  for (const Step& step : wait.script) left += "\n  " + Described(step);
  ADD_FAILURE() << "the scenario ended with " << wait.script.size()
                << " step(s) the program never reached:" << left;
}

Scenario& Scenario::Press(const Key& key) {
  wait.script.push_back({Step::Kind::KeyPress, key, {}, {}});
  return *this;
}

Scenario& Scenario::SparePress(const Key& key) {
  Step step{Step::Kind::KeyPress, key, {}, {}};
  step.spare = true;
  wait.script.push_back(std::move(step));
  return *this;
}

Scenario& Scenario::Type(std::string_view keys) {
  for (char c : keys) Press(Key(1, c));
  return *this;
}

Scenario& Scenario::Paste(const std::vector<Key>& keys) {
  // An empty paste queues nothing, because front() needs at least one key.
  if (keys.empty()) return *this;
  Step step{Step::Kind::KeyPress, keys.front(), {}, {}};
  step.more.assign(keys.begin() + 1, keys.end());
  wait.script.push_back(std::move(step));
  return *this;
}

Scenario& Scenario::Extended(int scan_code) { return Press(ExtendedKey(scan_code)); }

Scenario& Scenario::RadioSends(std::string_view bytes) {
  wait.script.push_back({Step::Kind::Radio, {}, std::string(bytes), {}});
  return *this;
}

Scenario& Scenario::Then(std::function<void()> action) {
  // The action runs inside Run(), so whatever it captures by reference must still be alive then.
  wait.script.push_back({Step::Kind::Action, {}, {}, std::move(action)});
  return *this;
}

Scenario& Scenario::TimePasses() {
  wait.script.push_back({Step::Kind::TimePasses, {}, {}, {}});
  return *this;
}

Scenario& Scenario::TimePasses(std::chrono::milliseconds how_long) {
  Step step{Step::Kind::TimePasses, {}, {}, {}};
  step.time = how_long;
  wait.script.push_back(std::move(step));
  return *this;
}

Scenario& Scenario::RadioAnswersLate() {
  wait.clock_while_answers_come = &clock;
  // This takes the same hook as WithSimulatedRadio, so whichever of the two is called last decides
  // how answers arrive.
  port.far_end = [this](std::string_view bytes) {
    const bool polls = bytes.find("FL;PT;SL; SH;IF;") != std::string_view::npos;
    // Counted before this write's own answer is added: a first poll leaves the count at 0, and a
    // second one before RadioCatchesUp makes it 1.
    if (polls && !held_answers.empty()) ++polls_sent_unanswered;
    held_answers += radio.Receive(bytes);
    return std::string();
  };
  return *this;
}

Scenario& Scenario::RadioCatchesUp() {
  return Then([this] {
    port.incoming += held_answers;
    // Emptied so that the next poll does not count as sent over unanswered ones.
    held_answers.clear();
  });
}

Scenario& Scenario::WithSimulatedRadio() {
  port.far_end = [this](std::string_view bytes) { return radio.Receive(bytes); };
  return *this;
}

int Scenario::Run() {
  try {
    return RunProgram(io, server).status;
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

Scenario& Scenario::WithServer(RigServer& s) {
  server = &s;
  wait.source = &s;
  return *this;
}

std::vector<std::string> Scenario::WritesAfterStartUp() const {
  // Start-up sends this command one character per write, so the search is for four writes in a
  // row.
  const std::vector<std::string> ai{"A", "I", "1", ";"};
  // Adding to i instead of subtracting from the size keeps the unsigned arithmetic right when
  // there are fewer than four writes.
  for (std::size_t i = 0; i + ai.size() <= port.writes.size(); ++i) {
    if (std::equal(ai.begin(), ai.end(), port.writes.begin() + i))
      return {port.writes.begin() + i + ai.size(), port.writes.end()};
  }
  return {};
}

// The parts are joined without checking their widths, so one of the wrong length shifts every
// field behind it. With the usual widths the frequency fills characters 3 to 13, the offset 19 to
// 23, and the function is character 31.
std::string IfAnswer(const IfParts& p) {
  std::string a = "IF" + p.frequency + p.fill14 + p.offset;
  a += p.rit;
  a += p.xit;
  a += p.fill26;
  a += p.channel;
  a += p.txrx;
  a += p.mode;
  a += p.function;
  a += p.scan;
  a += p.split;
  a += p.tone_on;
  a += p.tone;
  a += p.fill37;
  return a + ";";
}

}  // namespace halverin::test
