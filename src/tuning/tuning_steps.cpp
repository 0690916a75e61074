// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning/tuning_steps.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/answer_fields.h"
#include "core/frequency_forms.h"
#include "core/tune_steps.h"
#include "radio/commands.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// «+0.12 KHZ» holds 12 tens of hertz in its characters 2, 4 and 5.
long OffsetUnits(const std::string& offset_text) {
  return NumberOf(Mid(offset_text, 2, 1) + Mid(offset_text, 4, 2));
}

}  // namespace

long VfoCountWithoutRit(const RadioState& radio) {
  const long count = radio.FreqValue;
  const long offset = radio.RitFlag == "0" ? 0 : OffsetUnits(radio.OffsetText);
  const std::string sign = Mid(radio.OffsetText, 1, 1);
  if (sign == "+") return count - offset;
  if (sign == "-") return count + offset;
  return count;  // an answer too short to hold the offset: none
}

namespace {

// The count (tens of hertz, as a field's first ten digits read) a step
// starts from on a VFO: the frequency last sent to it while its report is
// still to come, else the radio's report of it.
std::optional<long> StartingCount(const RadioState& radio, const std::string& function,
                                  const LineLedger* line) {
  const char* letters = function == "0" ? "FA" : "FB";
  if (line)
    if (const auto sent = line->Commanded(letters); sent && sent->size() == 11)
      return NumberOf(sent->substr(0, 10));
  if (function == radio.FunctionCode) return VfoCountWithoutRit(radio);
  const std::string& reported = radio.frequency_of_function[function == "0" ? 0 : 1];
  if (reported.size() != 11) return std::nullopt;
  return NumberOf(reported.substr(0, 10));
}

}  // namespace

std::string TuneUpDown(const RadioState& radio, long tune_step, Tune direction, int presses,
                       const LineLedger* line) {
  std::string function = radio.FunctionCode;
  if (line)
    if (const auto sent = line->Commanded("FR"); sent && sent->size() == 1) function = *sent;
  // On a memory channel the radio steps by itself, one command per press.
  if (function != "0" && function != "1") {
    std::string steps;
    for (int i = 0; i < presses; ++i)
      steps += direction == Tune::Down ? cmd::kStepDown : cmd::kStepUp;
    return steps;
  }
  const auto start = StartingCount(radio, function, line);
  if (!start) return {};
  long v = *start;
  const long steps = tune_step * presses;
  v += direction == Tune::Down ? -steps : steps;
  if (v < 0) v = -v;  // past zero lands as far above it
  const auto field = FrequencyField(v);
  if (!field) return {};
  return cmd::Frequency(function == "0" ? cmd::kTuneVfoA : cmd::kTuneVfoB, *field);
}

void StepUp(TextScreen& s, long& tune_step) {
  const std::size_t i = TuneStepIndex(tune_step);
  tune_step = kTuneSteps[i + 1 < kTuneSteps.size() ? i + 1 : i].units;
  ShowTuneStep(s, tune_step);
}

void StepDown(TextScreen& s, long& tune_step) {
  const std::size_t i = TuneStepIndex(tune_step);
  tune_step = kTuneSteps[i > 0 ? i - 1 : 0].units;
  ShowTuneStep(s, tune_step);
}

void ShowTuneStep(TextScreen& s, long tune_step) {
  s.Locate(6, 27);
  SetLook(s, look::Cleared);
  s.Print("       ");
  s.Locate(6, 27);
  SetLook(s, look::Plain);
  s.Print(kTuneSteps[TuneStepIndex(tune_step)].text);
}

}  // namespace halverin
