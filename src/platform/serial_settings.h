// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line settings of the serial port as a value, and the termios they make.
#include <termios.h>

#include <optional>

namespace halverin {

enum class Parity { None, Even, Odd };

struct SerialSettings {
  int bits_per_second = 4800;
  Parity parity = Parity::None;
  int data_bits = 8;
  int stop_bits = 2;
  bool rts_cts = true;  // send only while the radio raises clear-to-send
};

// The radio's line: 4800 bit/s, 8N2, RTS/CTS handshake.
inline constexpr SerialSettings kRadioLine{};

// A raw, non-echoing, carrier-ignoring termios for the settings; nothing when
// the host has no such speed, data width or stop bit count.
std::optional<termios> TermiosFor(const SerialSettings& settings);

}  // namespace halverin
