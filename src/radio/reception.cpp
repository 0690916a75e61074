// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/reception.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/answer_fields.h"
#include "platform/failure.h"
#include "radio/command_link.h"
#include "radio/if_fields.h"
#include "radio/model_id.h"
#include "radio/readouts.h"
#include "radio/status_display.h"
#include "screens/client_count.h"

namespace halverin {
namespace {

// Where each kind of answer is kept, by its first two letters.
struct AnswerSlot {
  std::string_view kind;
  std::string RadioState::*text;
};
constexpr AnswerSlot kAnswerSlots[] = {
    {"IF", &RadioState::IfAnswer}, {"FL", &RadioState::FlAnswer}, {"SM", &RadioState::SmAnswer},
    {"PT", &RadioState::PtAnswer}, {"SL", &RadioState::SlAnswer}, {"SH", &RadioState::ShAnswer},
    {"MR", &RadioState::MrAnswer},
};

// The slot that keeps answers beginning like buffer, if any.
std::string* SlotFor(RadioState& r, const std::string& buffer) {
  if (buffer.size() < 2) return nullptr;
  for (const AnswerSlot& slot : kAnswerSlots)
    if (buffer.compare(0, 2, slot.kind) == 0) return &(r.*slot.text);
  return nullptr;
}

// Only completed answers count, so a frequency still arriving never stands
// for its VFO.
void NoteFrequency(RadioState& r) {
  const std::string& answer = r.AnswerBuffer;
  if (answer.starts_with("FA")) r.frequency_of_function[0] = answer.substr(2);
  if (answer.starts_with("FB")) r.frequency_of_function[1] = answer.substr(2);
  if (!answer.starts_with("IF")) return;
  const IfReading f = ReadIf(answer);
  if (f.function == "0" || f.function == "1")
    r.frequency_of_function[f.function == "0" ? 0 : 1] = f.frequency_field;
}

void StartSkippingOverlong(RadioState& r) {
  if (std::string* slot = SlotFor(r, r.AnswerBuffer)) *slot = r.slot_before_answer;
  r.AnswerBuffer.clear();
  r.skipping_overlong = true;
}

void ShowSilence(Program& p) {
  ShowRadioSilence(p.io.screen,
                   {.silent = p.state.poll.radio_silent,
                    .beside_count = p.shared != nullptr,
                    .device = p.io.port.DevicePath()},
                   p.state.poll.device_named);
}

}  // namespace

void ArmReception(Program& p) { p.state.reception_armed = true; }

ReceptionSuspended::ReceptionSuspended(RadioState& radio) : radio_(radio) {
  radio_.ParserOff = "1";
}

// An answer whose end was dropped meanwhile must not run into the first
// answer read afterwards, and its start must not stand in its kind's slot:
// the slot gets back the last answer of that kind that was completed.
ReceptionSuspended::~ReceptionSuspended() {
  radio_.ParserOff = "0";
  if (std::string* slot = SlotFor(radio_, radio_.AnswerBuffer))
    if (*slot == radio_.AnswerBuffer) *slot = radio_.slot_before_answer;
  radio_.AnswerBuffer.clear();
  radio_.skipping_overlong = false;
}

bool ReceptionCheck(Program& p) {
  if (!p.state.reception_armed || !p.io.port.IsOpen()) return false;
  RadioState& r = p.state.radio;
  const std::size_t waiting = p.io.port.Waiting();
  if (waiting > 0) {
    r.unparsed += p.io.port.Read(waiting);
    p.state.error_handling = ErrorHandling::General;
  }
  ShowSilence(p);
  // Consumed characters are dropped even when an answer leaves through a
  // continuation; the rest stays for the next check. A bar's hold may add
  // what arrives meanwhile, which is parsed in this same check.
  std::size_t& used = r.unparsed_taken;
  used = 0;
  struct Trim {
    std::string& s;
    std::size_t& n;
    ~Trim() {
      s.erase(0, n);
      n = 0;
    }
  } trim{r.unparsed, used};
  while (used < r.unparsed.size()) {
    const char c = r.unparsed[used++];
    ParseCharacter(p, c);
  }
  // The answers just taken may have ended a silence.
  if (used > 0) ShowSilence(p);
  return used > 0;
}

void ParseCharacter(Program& p, char c) {
  RadioState& r = p.state.radio;
  if (r.ParserOff == "1") return;
  if (c == ';') {
    if (r.skipping_overlong) {
      r.skipping_overlong = false;
      return;
    }
    ProcessAnswer(p);
    return;
  }
  if (r.skipping_overlong) return;
  if (r.AnswerBuffer.size() >= kAnswerBufferLimit) {
    StartSkippingOverlong(r);
    return;
  }
  r.AnswerBuffer.push_back(c);
  std::string* slot = SlotFor(r, r.AnswerBuffer);
  if (!slot) return;
  if (r.AnswerBuffer.size() == 2) r.slot_before_answer = *slot;
  *slot = r.AnswerBuffer;
}

void ProcessAnswer(Program& p) {
  RadioState& r = p.state.radio;
  struct Empty {
    std::string& s;
    ~Empty() { s.clear(); }
  } empty{r.AnswerBuffer};
  const LineLedger::Match match = NoteAnswer(p, r.AnswerBuffer);
  // A character lost on the line would shift every field read from the end
  // (a phantom memory line, the wrong VFO stepped): the last whole answer
  // stands, and the short one counts as no answer of a known kind.
  if (r.AnswerBuffer.starts_with("IF") && r.AnswerBuffer.size() < kIfAnswerLength) {
    r.IfAnswer = r.slot_before_answer;
    r.AnswerBuffer.clear();
  }
  // Kept even before the state is known: the start-up's "FL" answer comes
  // ahead of its first "IF" answer.
  NoteFrequency(r);
  if (p.answer_hook && !r.AnswerBuffer.empty()) p.answer_hook->AnswerCompleted(r.AnswerBuffer);
  if (r.IfAnswer.empty())
    throw Failure(FailureKind::MissingRadioState, FailureSource::Program,
                  "an answer came before any IF answer");
  DeriveIfFields(r);
  p.state.poll.client_reading_answer = match.asked && match.source == LineSource::ClientRead;
  // A contact listing fills the screen; the main screen is redrawn after it
  // and the next answers fill it in.
  if (p.state.listing.status_held) return;
  UpdateStatusDisplay(p);
  DrawPassband(p.io.screen, p.state.radio);
  DrawMeterReading(p);
  ShowModel(p.io.screen, p.state.radio.AnswerBuffer, p.state.readouts);
}

}  // namespace halverin
