// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Doubles for the machine's seams. The program runs unchanged on them; the
// tests read the screen cells and every write that went to the radio.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/platform.h"
#include "platform/wait_source.h"

namespace halverin::test {

// Thrown when the program waits and the script has nothing more to give.
struct ScriptExhausted {};

class FakeKeyboard : public Keyboard {
 public:
  std::optional<Key> ReadKey() override;
  std::deque<Key> typed;  // keys already in the keyboard buffer
};

class FakePort : public SerialPort {
 public:
  void Open(char port_digit) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  std::size_t Waiting() override;
  std::string Read(std::size_t count) override;
  void Write(std::string_view text) override;
  DeviceAtPath LastDevice() const override { return device; }
  std::optional<bool> ClearToSend() const override {
    if (!open_ || !has_modem_lines) return std::nullopt;
    return !cts_down;
  }
  std::string DevicePath() const override { return device_path; }

  // The radio: answers each write. Empty: a silent radio.
  std::function<std::string(std::string_view)> far_end;
  std::set<char> missing;                    // port digits whose open fails
  bool cts_down = false;                     // every write times out
  bool has_modem_lines = true;               // false: no clear-to-send to read (a pty)
  bool hung_up = false;                      // the device has gone: reads fail
  DeviceAtPath device = DeviceAtPath::Same;  // what is at the port's path now
  std::string device_path;                   // the path the port names, empty: none
  // The next write fails once with this kind (source Port), then writes work.
  std::optional<FailureKind> next_write_fails;
  std::function<void(char)> on_open;  // looks on at every open, before it acts
  std::string incoming;               // what the radio sent and we have not read
  std::vector<std::string> writes;    // every write, in order
  std::vector<std::string> events;    // "open 1", "close", "write <text>"

 private:
  bool open_ = false;
};

struct Step {
  enum class Kind { KeyPress, Radio, Action, TimePasses };
  Kind kind;
  Key key;
  std::string bytes;
  std::function<void()> action;
  bool spare = false;          // a key that may be left unread when the program ends first
  std::vector<Key> more = {};  // typed together with `key`, in one read
  // TimePasses: this much only, when less than the wait allows (the wait goes
  // on); zero: all the wait allows.
  std::chrono::milliseconds time = {};
  void TypeInto(std::deque<Key>& typed) const {
    typed.push_back(key);
    typed.insert(typed.end(), more.begin(), more.end());
  }
};

// Releases the script one step at a time, only when the program blocks, so
// the program sees keys as typed after it started waiting.
class FakeClock;

class FakeWait : public EventWait {
 public:
  FakeWait(FakeKeyboard& keyboard, FakePort& port) : keyboard_(keyboard), port_(port) {}
  Wake Wait(const WaitFor& what) override;
  // Polls the source's sockets without waiting and serves them; true when a
  // request waits for a caller that takes them.
  bool ServeSource(const WaitFor& what);

  std::deque<Step> script;
  std::vector<std::chrono::milliseconds> pauses;  // waits that only passed time
  int waits = 0;
  // Set: a wait for the radio alone takes the script too, so keys can be
  // typed and answers arrive while the program waits for answers, and a
  // TimePasses step moves this clock on by the wait's timeout.
  FakeClock* clock_while_answers_come = nullptr;
  std::vector<std::chrono::milliseconds> answer_timeouts;  // of those waits
  // Served, without sleeping, at every wait (the network server's sockets).
  WaitSource* source = nullptr;

 private:
  Wake WaitForAnswers(const WaitFor& what);
  FakeKeyboard& keyboard_;
  FakePort& port_;
};

class FakeClock : public Clock {
 public:
  std::string Date() override { return date; }
  std::string Time() override { return time; }
  std::chrono::steady_clock::time_point Now() override { return now; }
  std::string date = "01-15-1995";
  std::string time = "14:30:05";
  std::chrono::steady_clock::time_point now{};
};

class CountingBeeper : public Beeper {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

class RecordingShell : public Shell {
 public:
  void RunInteractive() override;
  int runs = 0;
  bool fails = false;
  std::function<void()> during;  // what happens while the shell runs
};

}  // namespace halverin::test
