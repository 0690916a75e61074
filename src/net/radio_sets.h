// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clients' sets turned into the commands the keys send for the same
// thing, "IF;" behind them so the display follows at once. Only these texts
// ever reach the radio from a client.
#include <string>
#include <vector>

#include "core/line_ledger.h"
#include "net/client_answers.h"

namespace halverin {

struct SetResult {
  int code = 0;          // a protocol result code; 0: good
  std::string commands;  // for the radio; empty when nothing needs sending
  // The set may change what only the display's status poll reads (the
  // filters and the passband edges after a mode change).
  bool changes_polled = false;
  // What the set's own "IF" report shows once the radio has carried it out.
  std::vector<ReportShows> shows;
};

using SetRequestWords = std::vector<std::string>;
// What a set is weighed against: the radio's state as its answers left it,
// and whether nothing on its way to the radio could still change that state
// (only then is a set that matches it left unsent).
struct SetBasis {
  const ClientAnswers& radio;
  bool settled = false;
};

SetResult SetFrequency(const SetBasis& basis, const SetRequestWords& args);
SetResult SetMode(const SetBasis& basis, const SetRequestWords& args);
SetResult SetVfo(const SetBasis& basis, const SetRequestWords& args);
SetResult SetPtt(const SetBasis& basis, const SetRequestWords& args);
SetResult SetSplitVfo(const SetBasis& basis, const SetRequestWords& args);
SetResult SetTxFrequency(const SetBasis& basis, const SetRequestWords& args);
SetResult SetTxMode(const SetBasis& basis, const SetRequestWords& args);
SetResult SetRit(const SetBasis& basis, const SetRequestWords& args);
SetResult SetXit(const SetBasis& basis, const SetRequestWords& args);

// The offset control's click: the radio's normal step (fine tuning halves it).
inline constexpr long kOffsetStepHz = 20;
inline constexpr long kMaxOffsetHz = 9990;
// A set of the offset moves it at most this many clicks, so no request
// holds the line for long.
inline constexpr long kMaxOffsetClicks = 100;

// The passband arguments with a meaning of their own.
inline constexpr long kPassbandNoChange = -1;
inline constexpr long kPassbandNormal = 0;
// The normal passband of a mode token: the filters the radio is used with.
long NormalPassband(const std::string& mode);

}  // namespace halverin
