// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/answer_format.h"

#include <cstdlib>

#include "simulator/transceiver_rules.h"

namespace halverin::sim {
namespace {

// Builds the answers the simulated radio sends, reading its state without changing it and joining
// fixed-width fields into one text closed by ";". Small helpers turn flags, single digits, the
// offset and the tone into fields, and the answer functions string these together in a set order.
// A reader can find a field only by its position, so one written in another width shifts
// everything after it.
char Flag(bool on) { return on ? '1' : '0'; }

// Needs a value of zero or more: the remainder of a negative number is negative in C++ and would
// give a character below '0'.
char Digit(int value) { return static_cast<char>('0' + value % 10); }

// The sign is written even for zero, so 0 gives "+0000" and -120 gives "-0120".
std::string SignedOffset(int offset_hz) {
  return std::string(1, offset_hz < 0 ? '-' : '+') + Digits(std::abs(offset_hz), 4);
}

// The tone flag and number belong to the channel on memory, to the radio
// itself on a VFO (where only the number can be set).
bool ToneOn(const TransceiverState& state) {
  if (ActiveFunction(state) != Function::Memory) return false;
  const MemoryChannel& channel = CurrentChannel(state);
  return !channel.Empty() && channel.tone_on;
}

// On memory the number is sent even for an empty channel; only ToneOn tests for that.
int ToneNumber(const TransceiverState& state) {
  if (ActiveFunction(state) != Function::Memory) return state.tone_number;
  return CurrentChannel(state).tone_number;
}

}  // namespace

std::string Digits(std::int64_t value, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  // A negative value never enters the loop and comes out as zeros, which is why SignedOffset
  // passes the absolute value.
  for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10) {
    text[static_cast<std::size_t>(i)] = Digit(static_cast<int>(value % 10));
  }
  return text;
}

std::string InformationAnswer(const TransceiverState& state) {
  const Function function = ActiveFunction(state);
  std::string text = "IF";
  text += Digits(ShownFrequency(state), 11);  // 3-13
  text += "     ";                            // 14-18: no step shown
  text += SignedOffset(state.offset_hz);      // 19-23
  text += Flag(state.rit_on);                 // 24
  text += Flag(state.xit_on);                 // 25
  text += ' ';                                // 26
  text += Digits(state.current_channel, 2);   // 27-28
  text += Flag(state.transmitting);           // 29
  text += Digit(ModeOf(state, function));     // 30
  text += Digit(static_cast<int>(function));  // 31
  text += Flag(state.scan_on);                // 32
  text += Flag(SplitOn(state));               // 33
  text += Flag(ToneOn(state));                // 34
  text += Digits(ToneNumber(state), 2);       // 35-36
  text += ' ';                                // 37
  return text + ";";
}

// Comes to 23 characters before the ";"; channel 7 without split starts "MR0 07".
std::string MemoryAnswer(const MemoryChannel& channel, int number) {
  std::string text = "MR";
  text += Flag(channel.split);
  text += ' ';
  text += Digits(number, 2);
  text += Digits(channel.frequency_hz, 11);
  text += Digit(channel.mode);
  text += Flag(channel.lockout);
  text += Flag(channel.tone_on);
  text += Digits(channel.tone_number, 2);
  text += ' ';
  return text + ";";
}

std::string FrequencyAnswer(char vfo_letter, std::int64_t hz) {
  return std::string("F") + vfo_letter + Digits(hz, 11) + ";";
}

std::string FilterAnswer(const TransceiverState& state) {
  return "FL" + Digits(state.filter_883, 3) + Digits(state.filter_455, 3) + ";";
}

std::string TwoDigitAnswer(const char* letters, int value) {
  return letters + Digits(value, 2) + ";";
}

// The same four digits carry the power reading while transmitting.
std::string SMeterAnswer(const TransceiverState& state) {
  const Readings& r = state.readings;
  return "SM" + Digits(state.transmitting ? r.power : r.s_meter, 4) + ";";
}

// On receive the reading stays 0, but the digit of the selected meter is still sent.
std::string MeterAnswer(const TransceiverState& state) {
  int reading = 0;
  if (state.transmitting) {
    if (state.meter == Meter::Swr) reading = state.readings.swr;
    if (state.meter == Meter::Comp) reading = state.readings.comp;
    if (state.meter == Meter::Alc) reading = state.readings.alc;
  }
  return std::string("RM") + Digit(static_cast<int>(state.meter)) + Digits(reading, 4) + ";";
}

std::string IdentityAnswer(const TransceiverState& state) { return "ID" + state.model_code + ";"; }

}  // namespace halverin::sim
