// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's memory channels read back over the line, one memory-read
// command and its answer at a time, into a memory table.
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/memory_table.h"
#include "platform/serial_port.h"

namespace halverin {

constexpr int kRadioMemoryChannels = 100;

// The record of an "MR" answer ("MR0 050001402500030112 " without its
// ";") for the channel asked; an empty record for a channel that holds
// nothing (frequency zero); nothing for an answer of another channel or
// that does not read.
std::optional<MemoryRecord> RecordOfMemoryAnswer(std::string_view answer, int channel);

// The radio gave no usable answer for a channel, even when asked again.
class ReadoutFailed : public std::runtime_error {
 public:
  ReadoutFailed(int channel, const std::string& what)
      : std::runtime_error(what), channel_(channel) {}
  int channel() const { return channel_; }

 private:
  int channel_;
};

struct ReadoutLine {
  SerialPort& port;
  // Blocks until the port has something to read or the time is up; false
  // when it is up.
  std::function<bool(std::chrono::milliseconds)> wait_readable;
};

// How long an answer may take: the line needs some 70 ms for a question and
// its answer, the radio answers at once.
constexpr std::chrono::milliseconds kAnswerBound{1000};

// Reads channels 00 to 99 into slots 0 to 99, running `after_channel` with
// each channel number as it is read. Throws ReadoutFailed.
MemoryTable ReadRadioMemories(ReadoutLine line, const std::function<void(int)>& after_channel);

}  // namespace halverin
