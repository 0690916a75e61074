// Radio bytes into reception and the whole status update. Invariants: only
// a completed answer draws; every cell it changes lies in a live field or on
// the prompt row; a recovery for a missing status answer draws nothing; with
// the parser off nothing is stored or drawn.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/continuations.h"
#include "frame/error_handling.h"
#include "fuzz_check.h"
#include "platform/failure.h"
#include "radio/reception.h"
#include "rig.h"
#include "screen_fields.h"
#include "screens/main_frame.h"

namespace halverin::fuzz {
namespace {

// A few memory channels with notes, so the prompt row shows them too (some
// longer than the row).
void FillNotes(FuzzedDataProvider& in, MemoryTable& table) {
  const int count = in.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < count; ++i) {
    const int slot = in.ConsumeIntegralInRange(0, kMemorySlots - 1);
    table[slot].channel = std::to_string(slot);
    table[slot].notes = in.ConsumeRandomLengthString(120);
  }
}

// A meter bar lives for its pause only: none of its minus signs stays.
void RequireMeterGone(const TextScreen& s) {
  for (int row : {6, 7})
    for (int col = 5; col <= 25; ++col)
      Require(s.At(row, col).ch != '-', "a meter bar is gone after its pause");
}

void ParseWatched(Program& p, test::FakePort& port, char c, const FieldMask& mask,
                  TextScreen& before) {
  const std::uint64_t generation = p.io.screen.Generation();
  const std::string answer = p.state.radio.AnswerBuffer;
  const bool may_draw = c == ';' && p.state.radio.ParserOff != "1";
  if (may_draw) before = p.io.screen;
  bool recovered = false;
  try {
    try {
      ParseCharacter(p, c);
    } catch (const Failure& failure) {
      Require(failure.kind() == FailureKind::MissingRadioState,
              "reception fails only for a missing status answer");
      HandleFailure(p, failure);
      Broken("the recovery goes back to the top of the main loop");
    }
  } catch (const ContinueAtMainLoopTop&) {
    recovered = true;
    Require(!port.writes.empty() && port.writes.back() == "if;",
            "the recovery asks for the status answer");
  }
  const TextScreen& after = p.io.screen;
  if (!may_draw || recovered) {
    Require(after.Generation() == generation, "only a completed answer draws");
    return;
  }
  if (answer.starts_with("RM")) RequireMeterGone(after);
  const CellPlace outside = FirstWriteOutside(before, after, mask);
  if (outside.row == 0) return;
  std::fprintf(stderr, "row %d column %d changed by the answer \"%s\"\n", outside.row,
               outside.col, answer.c_str());
  Broken("a status update writes only its fields and the prompt row");
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin;
  static const fuzz::FieldMask mask = fuzz::StatusUpdateFields();
  FuzzedDataProvider in(data, size);
  fuzz::Rig rig;
  Program p{rig.io, ProgramState{}};
  RedrawMainScreen(p.io.screen, p.state.frame.TuneStep);
  p.state.error_handling = ErrorHandling::General;
  rig.port.Open('1');
  fuzz::FillNotes(in, p.state.memory);
  const bool parser_off = in.ConsumeIntegralInRange(0, 15) == 0;
  if (parser_off) p.state.radio.ParserOff = "1";
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  const TextScreen start = p.io.screen;
  TextScreen before;
  for (const char c : bytes) fuzz::ParseWatched(p, rig.port, c, mask, before);
  if (parser_off) {
    fuzz::Require(fuzz::SameScreen(start, p.io.screen), "the parser off draws nothing");
    fuzz::Require(p.state.radio.IfAnswer.empty() && p.state.radio.FlAnswer.empty(),
                  "the parser off stores nothing");
  }
  fuzz::Require(p.state.radio.AnswerBuffer.size() <= kAnswerBufferLimit,
                "the answer being received stays within its bound");
  return 0;
}
