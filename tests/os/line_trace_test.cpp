// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/line_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "support/scratch_dir.h"

namespace halverin {
namespace {

using namespace std::chrono;

TEST(TraceLine, StampsTheMillisecondAndWritesOnlyPrintableAscii) {
  const system_clock::time_point when{seconds(1700000000) + milliseconds(7)};
  const struct {
    char direction;
    std::string bytes;
    std::string written;
  } cases[] = {
      {'>', "FL;PT;SL; SH;IF;", "> FL;PT;SL; SH;IF;\n"},
      {'<', std::string("\r\n\x00\x1a\xff", 5), "< \\x0D\\x0A\\x00\\x1A\\xFF\n"},
      {'<', "a\\x", "< a\\\\x\n"},  // a backslash cannot be read as an escape
  };
  for (const auto& c : cases) {
    // The first eight characters go unchecked; the next five show 7 ms padded to three digits. The
    // size check comes first because substr throws when it starts past the end.
    const std::string line = TraceLine(when, c.direction, c.bytes);
    ASSERT_GE(line.size(), 13u);
    EXPECT_EQ(line.substr(8, 5), ".007 ") << line;
    EXPECT_EQ(line.substr(13), c.written);
  }
}

TEST(LineTrace, ATraceThatFallsBehindSaysHowMuchItLeftOut) {
  test::ScratchDir dir;
  const std::string path = dir.Path("t");
  const std::string chunk(1000, 'x');
  std::size_t given = 0;
  {
    LineTrace trace(path);
    // No flush comes between the chunks, so the total given passes the limit by at least 5000
    // bytes.
    while (given < LineTrace::kHeldLimit + 5000) {
      trace.Sent(chunk);
      given += chunk.size();
    }
    trace.Flush();
    trace.Received("IF;");
  }
  // The last line was never flushed by the test, so the file is read only after the trace is
  // destroyed.
  const std::string text = dir.Read("t");
  const std::size_t note = text.find(" bytes left out: the trace fell behind\n");
  ASSERT_NE(note, std::string::npos);
  // Searching backwards from the note finds its own "# "; adding 2 lands on the first digit.
  const std::size_t number = text.rfind("# ", note) + 2;
  const std::size_t left_out = std::stoul(text.substr(number, note - number));
  EXPECT_GT(left_out, 0u);
  // Neither the note nor the stamps contain an 'x', so the count is exactly the payload bytes
  // kept.
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), 'x')) + left_out, given);
  EXPECT_TRUE(text.ends_with(" < IF;\n"));
}

TEST(LineTrace, AFileThatTakesNothingStopsTheTraceAndSaysWhy) {
  // This device opens normally but fails writes with ENOSPC, so the trouble appears at the flush,
  // not at Sent.
  LineTrace trace("/dev/full");
  trace.Sent("IF;");
  EXPECT_EQ(trace.Trouble(), "");
  trace.Flush();
  EXPECT_EQ(trace.Trouble(), "/dev/full: No space left on device");
  trace.Sent("IF;");
  trace.Flush();
  EXPECT_EQ(trace.Trouble(), "/dev/full: No space left on device");
}

}  // namespace
}  // namespace halverin
