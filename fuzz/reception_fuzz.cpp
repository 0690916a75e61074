// SPDX-License-Identifier: GPL-3.0-or-later
// Radio bytes into reception and the whole status update. Invariants: only
// a completed answer draws; every cell it changes lies in a live field or on
// the prompt row; a meter bar is gone after its pause; a recovery for a
// missing status answer draws nothing; with the parser off nothing is stored
// or drawn; the port's reads, however cut, give what the characters parsed
// one by one give.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/continuations.h"
#include "frame/error_handling.h"
#include "fuzz_check.h"
#include "platform/failure.h"
#include "platform_doubles.h"
#include "radio/reception.h"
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
  std::fprintf(stderr, "row %d column %d changed by the answer \"%s\"\n", outside.row, outside.col,
               answer.c_str());
  Broken("a status update writes only its fields and the prompt row");
}

// The same bytes as the port gives them, in reads cut at the given places:
// each check may write only the fields, and a recovery leaves the rest of a
// read for the next check, as the main loop's top re-arms reception.
void ReadFromPort(Program& p, test::FakePort& port, const std::string& bytes,
                  const std::vector<std::size_t>& cuts, const FieldMask& mask) {
  ArmReception(p);
  std::size_t from = 0;
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    const std::size_t to = i < cuts.size() ? cuts[i] : bytes.size();
    port.incoming += bytes.substr(from, to - from);
    from = to;
    do {
      const TextScreen before = p.io.screen;
      try {
        try {
          ReceptionCheck(p);
        } catch (const Failure& failure) {
          Require(failure.kind() == FailureKind::MissingRadioState,
                  "reception fails only for a missing status answer");
          HandleFailure(p, failure);
        }
      } catch (const ContinueAtMainLoopTop&) {
        ArmReception(p);
      }
      Require(FirstWriteOutside(before, p.io.screen, mask).row == 0,
              "a reception check writes only the fields and the prompt row");
    } while (!p.state.radio.unparsed.empty() || !port.incoming.empty());
  }
}

struct Run {
  PlatformDoubles doubles;
  Program p{doubles.io, ProgramState{}};
};

void Prepare(Run& run, const MemoryTable& memory, bool parser_off) {
  RedrawMainScreen(run.p.io.screen, run.p.state.frame.TuneStep);
  run.p.state.error_handling = ErrorHandling::General;
  run.doubles.port.Open('1');
  run.p.state.memory = memory;
  if (parser_off) run.p.state.radio.ParserOff = "1";
}

bool SameRadioState(const RadioState& a, const RadioState& b) {
  return a.IfAnswer == b.IfAnswer && a.FlAnswer == b.FlAnswer && a.SmAnswer == b.SmAnswer &&
         a.PtAnswer == b.PtAnswer && a.SlAnswer == b.SlAnswer && a.ShAnswer == b.ShAnswer &&
         a.MrAnswer == b.MrAnswer && a.AnswerBuffer == b.AnswerBuffer &&
         a.ToneNumberText == b.ToneNumberText;
}

// Every character on its own, each checked as it is parsed.
void ParseOneByOne(Run& run, const std::string& bytes, bool parser_off, const FieldMask& mask) {
  Program& p = run.p;
  const TextScreen start = p.io.screen;
  TextScreen before;
  for (const char c : bytes) ParseWatched(p, run.doubles.port, c, mask, before);
  if (parser_off) {
    Require(SameScreen(start, p.io.screen), "the parser off draws nothing");
    Require(p.state.radio.IfAnswer.empty() && p.state.radio.FlAnswer.empty(),
            "the parser off stores nothing");
  }
  Require(p.state.radio.AnswerBuffer.size() <= kAnswerBufferLimit,
          "the answer being received stays within its bound");
}

std::vector<std::size_t> Cuts(const std::vector<std::uint16_t>& raw, std::size_t size) {
  std::vector<std::size_t> cuts;
  for (const std::uint16_t cut : raw) cuts.push_back(size == 0 ? 0 : cut % size);
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin;
  static const fuzz::FieldMask mask = fuzz::StatusUpdateFields();
  FuzzedDataProvider in(data, size);
  MemoryTable memory{};
  fuzz::FillNotes(in, memory);
  const bool parser_off = in.ConsumeIntegralInRange(0, 15) == 0;
  std::vector<std::uint16_t> raw_cuts(in.ConsumeIntegralInRange(0, 4));
  for (std::uint16_t& cut : raw_cuts) cut = in.ConsumeIntegral<std::uint16_t>();
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  fuzz::Run one_by_one;
  fuzz::Prepare(one_by_one, memory, parser_off);
  fuzz::ParseOneByOne(one_by_one, bytes, parser_off, mask);
  fuzz::Run from_port;
  fuzz::Prepare(from_port, memory, parser_off);
  fuzz::ReadFromPort(from_port.p, from_port.doubles.port, bytes, fuzz::Cuts(raw_cuts, bytes.size()),
                     mask);
  fuzz::Require(fuzz::SameScreen(from_port.doubles.screen, one_by_one.doubles.screen) &&
                    fuzz::SameRadioState(from_port.p.state.radio, one_by_one.p.state.radio) &&
                    from_port.doubles.port.writes == one_by_one.doubles.port.writes,
                "the port's reads give what the answers one by one give");
  return 0;
}
