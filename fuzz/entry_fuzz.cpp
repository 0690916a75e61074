// SPDX-License-Identifier: GPL-3.0-or-later
// Keys into line entry and frequency entry. Invariants: an accepted
// frequency is the exact decimal value of what was typed, and the entry takes
// no key after its end; a typed line holds no control byte, is no longer than
// 255 characters and is what the screen shows; the question form takes the
// first line without text after a comma, and "Redo from start" is on the
// screen whenever it asks again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/field_reader.h"
#include "fuzz_check.h"
#include "input/line_editor.h"
#include "input/line_entry.h"
#include "platform_doubles.h"
#include "tuning/frequency_entry.h"

namespace halverin::fuzz {
namespace {

constexpr std::string_view kRedo = "Redo from start";

// Code 0 and the next byte make an extended key; any other byte is a key.
std::vector<Key> KeysOf(const std::string& bytes) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0' && i + 1 < bytes.size()) {
      keys.push_back(ExtendedKey(static_cast<unsigned char>(bytes[++i])));
    } else {
      keys.push_back(Key(1, bytes[i]));
    }
  }
  return keys;
}

void Script(PlatformDoubles& doubles, const std::vector<Key>& keys) {
  for (const Key& key : keys)
    doubles.wait.script.push_back({test::Step::Kind::KeyPress, key, {}, {}});
}

// The count from the rules, worked on digits: megahertz up to a "/" or a
// second ".", times 100,000, whole and from 0.1 to 99.99999 MHz.
std::optional<long> ExpectedCount(const std::string& typed) {
  std::string whole, tenths;
  bool point = false;
  for (const char c : typed) {
    if (c == '/' || (c == '.' && point)) break;
    if (c == '.') {
      point = true;
    } else {
      (point ? tenths : whole) += c;
    }
  }
  while (tenths.size() > 5) {
    if (tenths.back() != '0') return std::nullopt;  // finer than 10 Hz
    tenths.pop_back();
  }
  tenths.resize(5, '0');
  const std::string digits = whole + tenths;
  const std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos || digits.size() - lead > 7) return std::nullopt;
  const long count = std::stol(digits.substr(lead));
  if (count < 10'000) return std::nullopt;
  return count;
}

void FrequencyWatched(PlatformDoubles& doubles, const std::vector<Key>& keys, bool vfo_b) {
  Program p{doubles.io, ProgramState{}};
  Script(doubles, keys);
  std::string typed;
  std::size_t taken = 0;
  for (; taken < keys.size() && typed.size() < 8; ++taken) {
    const auto c = static_cast<unsigned char>(keys[taken][0]);
    if (keys[taken] == "\r") break;
    if (c >= 46 && c <= 57) typed += keys[taken][0];
  }
  const bool ended = taken < keys.size() || typed.size() == 8;
  if (taken < keys.size() && typed.size() < 8) ++taken;  // the Enter
  std::string command;
  try {
    command = EnterFrequency(p, vfo_b ? "FB" : "FA");
  } catch (const test::ScriptExhausted&) {
    Require(!ended, "the entry ends at Enter or the eighth character");
    return;
  }
  Require(ended, "the entry waits for Enter or the eighth character");
  Require(doubles.wait.script.size() == keys.size() - taken,
          "the entry takes no key after its end");
  std::string expected;
  if (const std::optional<long> count = ExpectedCount(typed)) {
    char field[16];
    std::snprintf(field, sizeof field, "%010ld0", *count);
    expected = std::string(vfo_b ? "FB" : "FA") + field + ";";
  }
  if (command != expected)
    std::fprintf(stderr, "typed \"%s\": \"%s\", not \"%s\"\n", typed.c_str(), command.c_str(),
                 expected.c_str());
  Require(command == expected, "an accepted frequency is the typed value");
}

int CellOf(const TextScreen& s) { return (s.CursorRow() - 1) * kScreenCols + s.CursorCol() - 1; }

std::string ScreenCells(const TextScreen& s, int cell, std::size_t count) {
  std::string text;
  for (; count > 0; --count, ++cell)
    text += static_cast<char>(s.At(cell / kScreenCols + 1, cell % kScreenCols + 1).ch);
  return text;
}

void RequireLine(const std::string& line) {
  Require(line.size() <= LineEditor::kMostChars, "a line holds at most 255 characters");
  for (const char c : line)
    Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a line holds no control byte");
}

void LineWatched(PlatformDoubles& doubles, const std::vector<Key>& keys) {
  Program p{doubles.io, ProgramState{}};
  Script(doubles, keys);
  const std::string prompt = "CALL SIGN ";
  const int line_cell = CellOf(doubles.screen) + static_cast<int>(prompt.size());
  std::string line;
  try {
    line = LineEntryLine(p, prompt);
  } catch (const test::ScriptExhausted&) {
    return;
  }
  RequireLine(line);
  // A line that would run past the last cell is not all on the screen.
  if (line_cell + line.size() <= kScreenRows * kScreenCols)
    Require(ScreenCells(doubles.screen, line_cell, line.size()) == line,
            "the screen shows the line taken");
  Require(doubles.screen.CursorCol() == 1, "the cursor ends at the start of a row");
}

// The lines the keys make, each ended by Enter, as the editor takes them.
std::vector<std::string> LinesOf(const std::vector<Key>& keys, std::vector<std::size_t>& ends) {
  std::vector<std::string> lines;
  LineEditor editor;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (editor.Apply(keys[i]) != LineEditor::Outcome::Ended) continue;
    lines.push_back(editor.Text());
    ends.push_back(i);
    editor = LineEditor{};
  }
  return lines;
}

bool RedoShown(const TextScreen& s) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (s.Text(row, 1, kScreenCols).find(kRedo) != std::string::npos) return true;
  return false;
}

// Messages already on the screen are marked before a refused line ends, so
// only the one written for that line counts (nothing reads the screen back).
void MarkOldRedo(TextScreen& s) {
  const int row = s.CursorRow(), col = s.CursorCol(), fg = s.Fg(), bg = s.Bg();
  for (int r = 1; r <= kScreenRows; ++r) {
    const std::size_t at = s.Text(r, 1, kScreenCols).find(kRedo);
    if (at == std::string::npos) continue;
    s.Locate(r, static_cast<int>(at) + 1);
    s.Print("r");
  }
  s.Locate(row, col);
  s.Color(fg, bg);
}

void Act(PlatformDoubles& doubles, std::function<void()> action) {
  doubles.wait.script.push_back({test::Step::Kind::Action, {}, {}, std::move(action)});
}

// The keys, with a look at the screen around the end of each refused line.
void ScriptQuestion(PlatformDoubles& doubles, const std::vector<Key>& keys,
                    const std::vector<std::size_t>& ends, std::size_t refused) {
  std::size_t next_end = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool refusal = next_end < refused && ends[next_end] == i;
    if (refusal) Act(doubles, [&doubles] { MarkOldRedo(doubles.screen); });
    doubles.wait.script.push_back({test::Step::Kind::KeyPress, keys[i], {}, {}});
    if (!refusal) continue;
    ++next_end;
    Act(doubles, [&doubles] { Require(RedoShown(doubles.screen), "\"Redo from start\" is seen"); });
  }
}

void QuestionWatched(PlatformDoubles& doubles, const std::vector<Key>& keys) {
  Program p{doubles.io, ProgramState{}};
  std::vector<std::size_t> ends;
  const std::vector<std::string> lines = LinesOf(keys, ends);
  std::optional<std::string> expected;
  std::size_t refused = 0;
  for (; refused < lines.size(); ++refused) {
    const TypedField field = ReadTypedField(lines[refused]);
    if (field.more_follows) continue;
    expected = field.text;
    break;
  }
  ScriptQuestion(doubles, keys, ends, refused);
  std::string answer;
  try {
    answer = LineEntryQuestion(p, "CALL SIGN");
  } catch (const test::ScriptExhausted&) {
    Require(!expected, "the question ends at the first line it can take");
    return;
  }
  Require(expected && answer == *expected, "the question takes the first line it can take");
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin;
  FuzzedDataProvider in(data, size);
  const int form = in.ConsumeIntegralInRange(0, 3);
  // The question form asks again on the rows below its first question, so it
  // needs two of them; its one caller asks on row 2. The other forms may
  // start anywhere.
  const int row = in.ConsumeIntegralInRange(1, form == 3 ? kScreenRows - 2 : kScreenRows);
  const std::vector<Key> keys = fuzz::KeysOf(in.ConsumeRemainingBytesAsString());
  fuzz::PlatformDoubles doubles;
  doubles.screen.Locate(row, 1);
  switch (form) {
    case 0: fuzz::FrequencyWatched(doubles, keys, false); break;
    case 1: fuzz::FrequencyWatched(doubles, keys, true); break;
    case 2: fuzz::LineWatched(doubles, keys); break;
    default: fuzz::QuestionWatched(doubles, keys); break;
  }
  return 0;
}
