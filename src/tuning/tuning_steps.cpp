#include "tuning/tuning_steps.h"

#include <array>
#include <string>
#include <string_view>

#include "core/answer_fields.h"
#include "core/frequency_forms.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

struct Step {
  long units;
  std::string_view text;
};

constexpr std::array kSteps{
    Step{1, "10   HZ"},     Step{10, "100  HZ"},     Step{100, "1   KHZ"},
    Step{1'000, "10  KHZ"}, Step{10'000, "100 KHZ"}, Step{100'000, "1   MHZ"},
};

std::size_t StepIndex(long units) {
  for (std::size_t i = 0; i < kSteps.size(); ++i)
    if (kSteps[i].units == units) return i;
  return 0;
}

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

std::string TuneUpDown(const RadioState& radio, long tune_step, Tune direction) {
  const std::string& function = radio.FunctionCode;
  if (function != "0" && function != "1") return direction == Tune::Down ? "dn;" : "up;";
  long v = VfoCountWithoutRit(radio);
  v += direction == Tune::Down ? -tune_step : tune_step;
  if (v < 0) v = -v;  // past zero lands as far above it
  const auto field = FrequencyField(v);
  if (!field) return {};
  return (function == "0" ? "fa" : "fb") + *field + ";";
}

void StepUp(Program& p) {
  const std::size_t i = StepIndex(p.state.frame.TuneStep);
  p.state.frame.TuneStep = kSteps[i + 1 < kSteps.size() ? i + 1 : i].units;
  ShowTuneStep(p);
}

void StepDown(Program& p) {
  const std::size_t i = StepIndex(p.state.frame.TuneStep);
  p.state.frame.TuneStep = kSteps[i > 0 ? i - 1 : 0].units;
  ShowTuneStep(p);
}

void ShowTuneStep(Program& p) {
  TextScreen& s = p.io.screen;
  s.Locate(6, 27);
  SetLook(s, look::Cleared);
  s.Print("       ");
  s.Locate(6, 27);
  SetLook(s, look::Plain);
  s.Print(kSteps[StepIndex(p.state.frame.TuneStep)].text);
}

}  // namespace halverin
