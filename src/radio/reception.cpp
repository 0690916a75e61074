#include "radio/reception.h"

#include <string>

#include "platform/failure.h"
#include "radio/if_fields.h"
#include "radio/model_id.h"
#include "radio/readouts.h"
#include "radio/status_display.h"

namespace halverin {
namespace {

// The slot that keeps answers beginning with these two letters, if any.
std::string* SlotFor(RadioState& r, const std::string& buffer) {
  if (buffer.size() < 2) return nullptr;
  const std::string kind = buffer.substr(0, 2);
  if (kind == "IF") return &r.IfAnswer;
  if (kind == "FL") return &r.FlAnswer;
  if (kind == "SM") return &r.SmAnswer;
  if (kind == "PT") return &r.PtAnswer;
  if (kind == "SL") return &r.SlAnswer;
  if (kind == "SH") return &r.ShAnswer;
  if (kind == "MR") return &r.MrAnswer;
  return nullptr;
}

void StartSkippingOverlong(RadioState& r) {
  if (std::string* slot = SlotFor(r, r.AnswerBuffer)) *slot = r.SlotBeforeOverlong;
  r.AnswerBuffer.clear();
  r.SkippingOverlong = true;
}

}  // namespace

void ArmReception(Program& p) { p.state.reception_armed = true; }

bool ReceptionCheck(Program& p) {
  if (!p.state.reception_armed || !p.io.port.IsOpen()) return false;
  RadioState& r = p.state.radio;
  const std::size_t waiting = p.io.port.Waiting();
  if (waiting > 0) {
    r.Unparsed += p.io.port.Read(waiting);
    p.state.error_handling = ErrorHandling::General;
  }
  // Consumed characters are dropped even when an answer leaves through a
  // continuation; the rest stays for the next check.
  std::size_t used = 0;
  struct Trim {
    std::string& s;
    std::size_t& n;
    ~Trim() { s.erase(0, n); }
  } trim{r.Unparsed, used};
  while (used < r.Unparsed.size()) {
    const char c = r.Unparsed[used++];
    ParseCharacter(p, c);
  }
  return used > 0;
}

void ParseCharacter(Program& p, char c) {
  RadioState& r = p.state.radio;
  if (r.ParserOff == "1") return;
  if (c == ';') {
    if (r.SkippingOverlong) {
      r.SkippingOverlong = false;
      return;
    }
    ProcessAnswer(p);
    return;
  }
  if (r.SkippingOverlong) return;
  if (r.AnswerBuffer.size() >= kAnswerBufferLimit) {
    StartSkippingOverlong(r);
    return;
  }
  r.AnswerBuffer.push_back(c);
  std::string* slot = SlotFor(r, r.AnswerBuffer);
  if (!slot) return;
  if (r.AnswerBuffer.size() == 2) r.SlotBeforeOverlong = *slot;
  *slot = r.AnswerBuffer;
}

void ProcessAnswer(Program& p) {
  RadioState& r = p.state.radio;
  struct Empty {
    std::string& s;
    ~Empty() { s.clear(); }
  } empty{r.AnswerBuffer};
  if (r.IfAnswer.empty())
    throw Failure(FailureKind::MissingRadioState, FailureSource::Program,
                  "an answer came before any IF answer");
  DeriveIfFields(r);
  // A contact listing fills the screen; the main screen is redrawn after it
  // and the next answers fill it in.
  if (p.state.listing.StatusHeld) return;
  UpdateStatusDisplay(p);
  DrawPassband(p);
  DrawMeterReading(p);
  ShowModel(p);
}

}  // namespace halverin
