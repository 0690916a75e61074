// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/backlog_stats_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scratch_dir.h"

namespace halverin::sim {
namespace {

using Clock = BacklogStatsFile::Clock;
using std::chrono::milliseconds;

// Checks that timed backlog samples become one line per stretch of nonzero backlog, holding its
// start, its end and its peak. The test feeds samples at fixed offsets from one start time and
// reads the file back twice: while the writer is still alive, and after its scope has closed.
std::string Contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file holds whole milliseconds since the clock's epoch, so expected times go through the same
// cut from the clock's finer ticks.
long long Ms(Clock::time_point t) {
  return std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count();
}

TEST(BacklogStatsFile, WritesEachStretchWithItsLargestBacklog) {
  test::InScratchDir cwd;
  const Clock::time_point t0 = Clock::now();
  {
    BacklogStatsFile stats("stats");
    stats.Note(t0, 0);
    stats.Note(t0 + milliseconds(10), 40);
    stats.Note(t0 + milliseconds(20), 138);
    stats.Note(t0 + milliseconds(30), 5);
    stats.Note(t0 + milliseconds(40), 0);
    stats.Note(t0 + milliseconds(50), 0);
    stats.Note(t0 + milliseconds(60), 7);
    // Read while the writer is still in scope: the zero at 40 ms must already have put the
    // finished stretch in the file, with the peak of 138 and not the later 5. The second zero at
    // 50 ms adds no line, and the stretch opened at 60 ms is not there yet.
    EXPECT_EQ(Contents("stats"), std::to_string(Ms(t0 + milliseconds(10))) + " " +
                                     std::to_string(Ms(t0 + milliseconds(40))) + " 138\n");
  }
  const std::string written = Contents("stats");
  const std::string last = written.substr(written.find('\n') + 1);
  EXPECT_EQ(last.substr(0, last.find(' ')), std::to_string(Ms(t0 + milliseconds(60))));
  // Only the start and the peak of the open stretch are compared; its end time is left unchecked.
  EXPECT_EQ(last.substr(last.rfind(' ')), " 7\n") << "a stretch still open at the end is written";
}

}  // namespace
}  // namespace halverin::sim
