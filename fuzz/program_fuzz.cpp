// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program on the test doubles: keys, radio bytes, the operator at
// the radio and port faults from the input, files in a scratch directory.
// Invariants: no exception escapes the run; every key wait is reached again
// within a bounded number of steps. (Keys that match no command go to the
// radio as they are, code 0 included, so control bytes on the line are no
// fault here.)
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/run_program.h"
#include "fuzz_check.h"
#include "simulator/radio_model.h"
#include "support/fakes.h"
#include "support/scratch_dir.h"

namespace halverin::fuzz {
namespace {

// Waits, port writes and pauses allowed between two key waits: a memory
// file load (100 writes with their waits) fits many times over.
constexpr int kMostStepsBetweenKeyWaits = 5000;

// The input is used up at a key wait: the run ends there.
struct InputUsedUp {};

class Input {
 public:
  explicit Input(std::string_view bytes) : bytes_(bytes) {}
  bool Empty() const { return at_ >= bytes_.size(); }
  unsigned char Byte() { return Empty() ? 0 : static_cast<unsigned char>(bytes_[at_++]); }
  std::string Bytes(std::size_t count) {
    const std::string_view part = bytes_.substr(std::min(at_, bytes_.size()), count);
    at_ += part.size();
    return std::string(part);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

class CountingPort : public test::FakePort {
 public:
  void Write(std::string_view text) override {
    ++steps;
    test::FakePort::Write(text);
  }
  int steps = 0;
};

// Between key waits every step counts; at a key wait the input gives what
// happens next: a key, or something at the radio's end, until a key comes.
class FuzzWait : public EventWait {
 public:
  FuzzWait(Input& input, test::FakeKeyboard& keyboard, CountingPort& port, sim::RadioModel& radio,
           test::RecordingShell& shell)
      : in_(input), keyboard_(keyboard), port_(port), radio_(radio), shell_(shell) {}

  Wake Wait(const WaitFor& what) override {
    if (!what.keyboard) {
      Step();
      if (what.serial && !port_.incoming.empty()) return Wake::Serial;
      return Wake::Timeout;
    }
    port_.steps = 0;
    steps_ = 0;
    if (what.serial && !port_.incoming.empty()) return Wake::Serial;
    return Next(what);
  }

 private:
  void Step() {
    Require(++steps_ + port_.steps <= kMostStepsBetweenKeyWaits,
            "every key wait is reached again in bounded steps");
  }

  Wake Next(const WaitFor& what) {
    for (;;) {
      if (in_.Empty()) throw InputUsedUp{};
      const unsigned char op = in_.Byte();
      if (op == 0) {
        keyboard_.typed.push_back(ExtendedKey(in_.Byte()));
        return Wake::Keyboard;
      }
      if (op < 0xE0 || op > 0xE7) {
        keyboard_.typed.push_back(Key(1, static_cast<char>(op)));
        return Wake::Keyboard;
      }
      if (AtTheRadio(op) && what.serial && !port_.incoming.empty()) return Wake::Serial;
    }
  }

  // True when the radio sent something.
  bool AtTheRadio(unsigned char op) {
    switch (op) {
      case 0xE0: port_.incoming += in_.Bytes(in_.Byte() % 64); return true;
      case 0xE1:
        port_.incoming += radio_.OperatorTurnsDial(static_cast<std::int8_t>(in_.Byte()));
        return true;
      case 0xE2: port_.next_write_fails = static_cast<FailureKind>(in_.Byte() % 7); break;
      case 0xE3: port_.hung_up = !port_.hung_up; break;
      case 0xE4: port_.cts_down = !port_.cts_down; break;
      case 0xE5: Toggle(static_cast<char>('1' + in_.Byte() % 4)); break;
      case 0xE6:
        silent_ = !silent_;
        Answering();
        break;
      default: shell_.fails = !shell_.fails; break;
    }
    return false;
  }

  void Toggle(char digit) {
    if (!port_.missing.erase(digit)) port_.missing.insert(digit);
  }

 public:
  void Answering() {
    if (silent_) {
      port_.far_end = nullptr;
    } else {
      port_.far_end = [this](std::string_view bytes) { return radio_.Receive(bytes); };
    }
  }

 private:
  Input& in_;
  test::FakeKeyboard& keyboard_;
  CountingPort& port_;
  sim::RadioModel& radio_;
  test::RecordingShell& shell_;
  bool silent_ = false;
  int steps_ = 0;
};

// The program's files go to its current directory: one scratch directory,
// emptied before every run.
void FreshDirectory() {
  static const test::ScratchDir dir;
  static const bool entered = (std::filesystem::current_path(dir.path()), true);
  (void)entered;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    std::filesystem::remove_all(entry.path());
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin;
  fuzz::FreshDirectory();
  fuzz::Input input(std::string_view(reinterpret_cast<const char*>(data), size));
  TextScreen screen;
  test::FakeKeyboard keyboard;
  fuzz::CountingPort port;
  sim::RadioModel radio;
  test::FakeClock clock;
  test::CountingBeeper beeper;
  test::RecordingShell shell;
  fuzz::FuzzWait wait(input, keyboard, port, radio, shell);
  wait.Answering();
  Platform io{screen, keyboard, port, wait, clock, beeper, shell};
  try {
    RunProgram(io);
  } catch (const fuzz::InputUsedUp&) {
  } catch (...) {
    fuzz::Broken("no exception escapes the run");
  }
  return 0;
}
