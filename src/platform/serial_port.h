// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one serial channel to the radio. Every operation reports trouble as a
// Failure with source Port: a failed open or a read or write error (a pulled
// USB adapter, a hang-up) as DeviceIoError, a send that cannot leave within
// 1000 ms as DeviceTimeout.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace halverin {

// The device at the path of the port last opened, against the one opened
// there: still that one, gone (unplugged, its pty closed), or a new one.
enum class DeviceAtPath { Same, Gone, New };

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens the port for the digit "1" to "4" with the radio's settings.
  virtual void Open(char port_digit) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Number of characters waiting to be read.
  virtual std::size_t Waiting() = 0;
  virtual std::string Read(std::size_t count) = 0;
  // Writes the text as one write; no line end is added.
  virtual void Write(std::string_view text) = 0;
  // One character's time on the line; zero when the line has no pace a
  // sender can count on.
  virtual std::chrono::nanoseconds CharacterTime() const { return {}; }
  // Looks at the path without opening it. Same while nothing was opened yet.
  virtual DeviceAtPath LastDevice() const { return DeviceAtPath::Same; }
  // What last went wrong on the port, for the operator: the device's path
  // and the system's reason ("/dev/ttyUSB0: Permission denied - ..."); empty
  // once an opening has succeeded.
  virtual std::string LastTrouble() const { return {}; }
  // The path of the device last opened, for the operator; empty when unknown.
  virtual std::string DevicePath() const { return {}; }
  // Whether the device raises clear-to-send, the line by which the radio
  // takes characters; nothing while the port is closed or has no such line
  // (a pty).
  virtual std::optional<bool> ClearToSend() const { return std::nullopt; }
};

}  // namespace halverin
