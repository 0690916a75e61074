// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the stand-in TS-450S remembers. Plain data so that tests can set
// up any situation directly and check the effect of a command field by field.
#include <array>
#include <cstdint>
#include <string>

namespace halverin::sim {

// The digit the radio uses for each: "FR0;" is VFO A.
enum class Function { VfoA = 0, VfoB = 1, Memory = 2 };
enum class Meter { Off = 0, Swr = 1, Comp = 2, Alc = 3 };

inline constexpr int kMemoryChannels = 100;
inline constexpr std::int64_t kLowestHz = 30'000;
inline constexpr std::int64_t kHighestHz = 30'000'000;
// The offset shows as sign and four digits; the radio stops short of 10 kHz.
inline constexpr int kMaxOffsetHz = 9'990;

struct MemoryChannel {
  bool split = false;
  std::int64_t frequency_hz = 0;  // 0: nothing stored
  int mode = 2;
  bool lockout = false;
  bool tone_on = false;
  int tone_number = 1;

  bool Empty() const { return frequency_hz == 0; }
  bool operator==(const MemoryChannel&) const = default;
};

// Values the radio measures rather than settings: they change without
// anybody touching a control, so they are not reported as changes of state.
struct Readings {
  int s_meter = 9;  // 0..30, as the last two digits of the "SM" answer
  int power = 20;   // what "SM;" reads while transmitting
  int swr = 3;      // the multi-function meter while transmitting
  int comp = 8;
  int alc = 5;
  bool operator==(const Readings&) const = default;
};

struct TransceiverState {
  std::int64_t vfo_a_hz = 14'195'000;
  std::int64_t vfo_b_hz = 7'050'000;
  // Each VFO keeps its own mode, as the radio does; a memory channel
  // carries its mode with it.
  int mode_a = 2;
  int mode_b = 1;
  Function rx_function = Function::VfoA;
  Function tx_function = Function::VfoA;

  bool rit_on = false;
  bool xit_on = false;
  int offset_hz = 0;  // shared by RIT and XIT

  bool scan_on = false;
  bool lock_on = false;
  bool aip_on = false;
  bool fine_on = false;

  std::array<MemoryChannel, kMemoryChannels> channels{};
  int current_channel = 0;
  int tone_number = 8;  // the tone used on a VFO (88.5 Hz)

  int filter_883 = 7;  // 2.7 kHz in both IFs
  int filter_455 = 7;
  int cw_pitch = 6;  // 700 Hz
  int passband_low = 0;
  int passband_high = 0;
  // Off: a model of the family without the passband commands, which answers
  // "SL" and "SH" with its error reply.
  bool has_passband = true;
  // Off: a radio that takes no notice of the memory read, sending nothing
  // back, while its automatic information goes on as before.
  bool answers_memory_read = true;

  Meter meter = Meter::Off;
  bool transmitting = false;
  std::string model_code = "010";
  bool auto_info = false;

  Readings readings{};

  bool operator==(const TransceiverState&) const = default;
};

}  // namespace halverin::sim
