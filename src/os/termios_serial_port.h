// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial port on a POSIX tty: a real /dev/ttyS*, a USB adapter or a pty.
// Reads and writes never block; a send waits in poll() for the line to take
// the characters and gives up when it has taken none for 1000 ms.
#include <chrono>
#include <optional>

#include "os/line_trace.h"
#include "platform/port_map.h"
#include "platform/serial_port.h"
#include "platform/serial_settings.h"
#include "platform/wait_source.h"

namespace halverin {

class TermiosSerialPort final : public SerialPort {
 public:
  explicit TermiosSerialPort(PortMap ports, SerialSettings settings = kRadioLine);
  ~TermiosSerialPort() override;
  TermiosSerialPort(const TermiosSerialPort&) = delete;
  TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

  void Open(char port_digit) override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  // Throws DeviceIoError once the line has hung up and nothing is left to read.
  std::size_t Waiting() override;
  std::string Read(std::size_t count) override;
  void Write(std::string_view text) override;
  DeviceAtPath LastDevice() const override;
  std::chrono::nanoseconds CharacterTime() const override;
  std::optional<bool> ClearToSend() const override;

  // Served while a send waits for the line (a long text at 4800 bit/s takes
  // a good part of a second); its requests are refused there, not taken.
  void Attach(WaitSource& source) { source_ = &source; }
  // Every byte both ways, the openings and the failures go to the trace.
  void Trace(LineTrace& trace) { trace_ = &trace; }
  // Writes what the trace holds; for the moment before the program sleeps.
  void FlushTrace() {
    if (trace_) trace_->Flush();
  }

  // The open descriptor for the event wait, -1 while closed.
  int Descriptor() const { return fd_; }
  std::string LastTrouble() const override { return last_trouble_; }
  std::string DevicePath() const override { return path_; }

  static constexpr std::chrono::milliseconds kSendTimeout{1000};

 private:
  void RequireOpen(const char* what) const;
  void WaitWritable(std::chrono::steady_clock::time_point deadline);
  void WaitDrained(std::chrono::steady_clock::time_point deadline);
  // poll() on the port for events and on the source; the port's revents.
  short Sleep(short events, int timeout_ms);
  [[noreturn]] void TimedOut();
  [[noreturn]] void Fail(const std::string& what, int error);
  [[noreturn]] void FailOpening(const std::string& what, int error);
  void Note(const std::string& text) {
    if (trace_) trace_->Note(text);
  }

  PortMap ports_;
  SerialSettings settings_;
  std::string path_;
  // The device last opened and where: the path may be a symlink that is
  // pointed at another device meanwhile.
  struct DeviceId {
    unsigned long long dev = 0, ino = 0, rdev = 0;
    bool operator==(const DeviceId&) const = default;
  };
  std::string opened_path_;
  DeviceId opened_;
  std::string last_trouble_;
  WaitSource* source_ = nullptr;
  LineTrace* trace_ = nullptr;
  int fd_ = -1;
};

}  // namespace halverin
