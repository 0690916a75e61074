// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "radio/reception.h"
#include "support/scenario.h"
#include "support/scratch_dir.h"

namespace halverin::test {
namespace {

constexpr std::string_view kPoll = "FL;PT;SL; SH;IF;";

std::string RandomBytes(std::mt19937& rng, std::size_t length) {
  std::uniform_int_distribution<int> byte(0, 255), semicolon(0, 9);
  std::string out;
  for (std::size_t i = 0; i < length; ++i)
    out.push_back(semicolon(rng) == 0 ? ';' : static_cast<char>(byte(rng)));
  return out;
}

// Line noise, answers cut short and answers run together, mixed with good
// answers and keys: the program keeps going and shows the last good state.
TEST(Robustness, RadioNoiseNeverStopsTheProgram) {
  std::mt19937 rng(4242);
  Scenario s;
  s.Type("1").RadioSends(IfAnswer(IfParts{}));
  for (int round = 0; round < 300; ++round) {
    s.RadioSends(RandomBytes(rng, 1 + rng() % 200));
    if (round % 7 == 0) s.RadioSends("FL009003;SM0015;RM10009;ID009;MR0 05000140250003000108 ;");
    if (round % 11 == 0) s.Type("E");
  }
  s.RadioSends(";" + IfAnswer(IfParts{.frequency = "00007050000", .mode = '3'}));
  s.Then([&] {
    EXPECT_EQ(s.Text(4, 39, 19), "VFO A  -   7.050.00");
    EXPECT_EQ(s.Text(4, 72, 5), "CW   ");
  });
  s.Type("q");
  EXPECT_EQ(s.Run(), 0);
}

TEST(Robustness, EndlessDataWithoutASemicolonKeepsMemoryBounded) {
  Scenario s;
  Program p{s.io, ProgramState{}};
  const std::string chunk(4096, 'X');
  for (int i = 0; i < 2000; ++i)
    for (char c : chunk) ParseCharacter(p, c);
  EXPECT_LE(p.state.radio.AnswerBuffer.size(), kAnswerBufferLimit);
}

// Every key the keyboard can give, pressed at random against the simulated
// radio: every write is a command and the poll, and Q still quits.
TEST(Robustness, RandomKeysAgainstTheSimulatedRadio) {
  std::vector<Key> pool;
  for (char c = ' '; c < 127; ++c)
    if (c != 'q' && c != 'Q') pool.push_back(Key(1, c));
  for (char c : std::string("\r\x1b\b\t")) pool.push_back(Key(1, c));
  for (int code : {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75,
                   77, 79, 80, 81, 82, 83, 18, 20, 30, 31, 32, 47, 16})
    pool.push_back(ExtendedKey(code));
  for (unsigned seed : {73u, 74u, 75u}) {
    SCOPED_TRACE(seed);
    InScratchDir cwd;  // random keys save memory files and append to the logbook
    std::mt19937 rng(seed);
    Scenario s;
    s.WithSimulatedRadio().Type("1");
    for (int i = 0; i < 3000; ++i) s.Press(pool[rng() % pool.size()]);
    // Whatever dialog, entry, message or listing is open: these keys, again
    // and again, answer it or leave it, and Q then quits (the second Q
    // answers the question about contacts not in the logbook).
    for (int i = 0; i < 30; ++i) {
      for (const char* key : {"\x1b", "\r", "\x1b", "X", "\r", "5", "\r", "\r", "4", "N", "A", "1",
                              "0", "1", "\r", "K", "N", "\x1b"})
        s.SparePress(key);
      s.SparePress("q").SparePress("q");
    }
    EXPECT_EQ(s.Run(), 0);
    for (const std::string& w : s.WritesAfterStartUp()) {
      // Sent alone by design: the recovery, a reset's start-up, a file load.
      if (w == "if;" || w == "A" || w == "I" || w == "1" || w == ";" || w == "fr0;") continue;
      if (w.starts_with("MW")) continue;
      EXPECT_TRUE(w.ends_with(kPoll)) << w;
    }
  }
}

}  // namespace
}  // namespace halverin::test
