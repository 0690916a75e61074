// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clients' gets read: the radio's state as its last completed
// answers left it. Nothing when the radio has not told us yet.
#include <optional>
#include <string>

#include "net/client_answers.h"

namespace halverin {

// The functions as digits: '0' VFO A, '1' VFO B, '2' memory. While the radio
// transmits in split its "IF" answer names the transmitting function.
struct Functions {
  char receive = '0', transmit = '0';
  bool split = false;
  bool transmitting = false;
};
std::optional<Functions> FunctionsOf(const ClientAnswers& r);
// The VFO a client's split transmits on: in split the transmitting one,
// else the other VFO (nothing on memory).
std::optional<char> SplitTransmitFunction(const Functions& f);
// The protocol's names: "VFOA", "VFOB", "MEM".
std::string VfoNameOf(char function);

struct ModeReading {
  std::string mode;   // the protocol's mode token
  long passband = 0;  // Hz; 0 when the filters are not known
};

std::optional<long> FrequencyHz(const ClientAnswers& r);
// What the radio last reported of one function, shown now or not.
std::optional<long> FrequencyOfFunctionHz(const ClientAnswers& r, char function);
std::optional<ModeReading> ModeOfFunction(const ClientAnswers& r, char function);
std::optional<ModeReading> Mode(const ClientAnswers& r);
std::optional<ModeReading> TxMode(const ClientAnswers& r);
std::optional<long> TxFrequencyHz(const ClientAnswers& r);
// The current passband of the filters, 0 when not known.
long PassbandOf(const ClientAnswers& r);
// The shared RIT/XIT offset in Hz, whether or not it is switched on.
std::optional<long> OffsetHz(const ClientAnswers& r);
std::optional<long> RitHz(const ClientAnswers& r);
std::optional<long> XitHz(const ClientAnswers& r);
// dB relative to S9, from the last "SM" answer.
std::optional<long> StrengthDb(const ClientAnswers& r);
// From the last "RM" answer of the SWR meter, and of the ALC meter (0 to 1).
std::optional<double> Swr(const ClientAnswers& r);
std::optional<double> Alc(const ClientAnswers& r);

}  // namespace halverin
